/*
 * Decodes one character from its lead byte, which fixes the length and the allowed range of the
 * second byte; every later byte need only be a continuation byte. IsValidUtf8 skips ASCII bytes
 * and decodes the rest. AppendUtf8 encodes by size class after replacing values that cannot be
 * encoded.
 */
#include "base/Utf8.h"

namespace wl {

namespace {

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

}  // namespace

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(at);
    if (b < 0x80) return {Utf8Status::Ok, b, 1};
    std::size_t len = 0;
    char32_t cp = 0;
    // Only E0, ED, F0 and F4 narrow this range. For example, E0 80 80 would be an overlong form of
    // U+0000, so E0 takes only A0..BF.
    unsigned char lo = 0x80;  // the allowed range of the second byte
    unsigned char hi = 0xBF;
    // C0 and C1 are left out because they could only give overlong forms. These, F5..FF and lone
    // continuation bytes fall to Invalid.
    if (InRange(b, 0xC2, 0xDF)) {
        len = 2;
        cp = b & 0x1Fu;
    } else if (InRange(b, 0xE0, 0xEF)) {
        len = 3;
        cp = b & 0x0Fu;
        if (b == 0xE0) lo = 0xA0;  // overlong
        if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (InRange(b, 0xF0, 0xF4)) {
        len = 4;
        cp = b & 0x07u;
        if (b == 0xF0) lo = 0x90;  // overlong
        if (b == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
        return {Utf8Status::Invalid, 0, 1};
    }
    for (std::size_t k = 1; k < len; ++k) {
        // This is reached only when the bytes so far were valid. For example, E2 82 at the end of
        // the text gives Truncated with length 2.
        if (at + k >= text.size()) return {Utf8Status::Truncated, 0, text.size() - at};
        const unsigned char c = byte(at + k);
        if (k == 1 ? !InRange(c, lo, hi) : !InRange(c, 0x80, 0xBF))
            return {Utf8Status::Invalid, 0, 1};
        // For E2 82 AC: cp starts as 0x02, becomes (0x02<<6)|0x02 = 0x82, then (0x82<<6)|0x2C =
        // 0x20AC.
        cp = (cp << 6) | (c & 0x3Fu);
    }
    return {Utf8Status::Ok, cp, len};
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // The ASCII run needs no decoding.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Utf8Char c = DecodeUtf8(text, i);
        if (!c.Ok()) return false;
        i += c.length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Covers U+10000..U+10FFFF; after the clamp above, cp>>18 is at most 4.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace wl
