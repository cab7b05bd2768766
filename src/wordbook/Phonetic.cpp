#include "wordbook/Phonetic.h"

#include "base/Gbk.h"
#include "base/Utf8.h"

namespace wl {

namespace {

const char* IpaFor(char c) {
    switch (c) {
        case 'R':
            return "\xCA\x8C";  // ʌ
        case 'E':
            return "\xC9\x99";  // ə
        case 'Q':
            return "\xC9\x94";  // ɔ
        case 'W':
            return "\xC9\x9C";  // ɜ
        case 'T':
            return "\xCE\xB8";  // θ
        case 'F':
            return "\xCA\x83";  // ʃ
        case 'V':
            return "\xCA\x92";  // ʒ
        case 'B':
            return "\xC3\xB0";  // ð
        case 'A':
            return "\xC3\xA6";  // æ
        case 'N':
            return "\xC5\x8B";  // ŋ
        default:
            return nullptr;
    }
}

}  // namespace

std::string PhoneticToIpa(std::string_view decoded) {
    std::string out;
    out.reserve(decoded.size() * 2);
    std::size_t runStart = 0;
    auto flush = [&](std::size_t upTo) {
        if (upTo > runStart) out += GbkToUtf8(decoded.substr(runStart, upTo - runStart));
    };
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const auto c = static_cast<unsigned char>(decoded[i]);
        if (c >= 0x80) {
            // A GBK lead byte: its trail byte belongs to the same character.
            if (i + 1 < decoded.size()) ++i;
            continue;
        }
        if (const char* ipa = IpaFor(decoded[i])) {
            flush(i);
            out += ipa;
            runStart = i + 1;
        }
    }
    flush(decoded.size());
    return out;
}

}  // namespace wl

namespace wl {

namespace {

// The code for one IPA code point above ASCII, or nullptr.
const char* CodeFor(char32_t cp) {
    switch (cp) {
        case U'\u028C':
            return "0";  // ʌ
        case U'\u0259':
        case U'\u025A':
            return "2";  // ə ɚ
        case U'\u0254':
            return "3";  // ɔ
        case U'\u025C':
        case U'\u025D':
            return "4";  // ɜ ɝ
        case U'\u03B8':
            return "5";  // θ
        case U'\u0283':
            return "6";  // ʃ
        case U'\u0292':
            return "7";  // ʒ
        case U'\u00F0':
            return "8";  // ð
        case U'\u00E6':
            return "9";  // æ
        case U'\u014B':
            return "N";  // ŋ
        case U'\u02C8':
            return "'";  // primary stress
        case U'\u02CC':
            return ",";  // secondary stress
        case U'\u02D0':
            return ":";  // length
        case U'\u026A':
            return "i";  // ɪ
        case U'\u028A':
            return "u";  // ʊ
        case U'\u025B':
            return "e";  // ɛ
        case U'\u0251':
            return "a";  // ɑ
        case U'\u0261':
            return "g";  // ɡ
        case U'\u0279':
            return "r";  // ɹ
        default:
            return nullptr;
    }
}

// ASCII that would not show as itself once decoded and drawn.
bool StandsForSymbol(char c) {
    return (c >= '0' && c <= '9' && c != '1') ||
           std::string_view("REQWTFVBAN").find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> IpaToPhoneticCode(std::string_view ipa) {
    std::string code;
    Utf8Reader reader(ipa);
    for (Utf8Char c; reader.Next(c);) {
        if (!c.Ok()) return std::nullopt;
        if (c.codePoint < 0x80) {
            const char ascii = static_cast<char>(c.codePoint);
            if (StandsForSymbol(ascii)) return std::nullopt;
            code += ascii;
            continue;
        }
        const char* mapped = CodeFor(c.codePoint);
        if (mapped == nullptr) return std::nullopt;
        code += mapped;
    }
    return code;
}

}  // namespace wl
