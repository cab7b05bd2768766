/*
 * Byte-structure tests that tell UTF-8 word lists from GBK/GB18030 ones, plus a reader for books
 * that start with a UTF-8 byte order mark. IsEvidentlyUtf8 combines the mark test, UTF-8 validity
 * and GBK invalidity. ReadUtf8BookAsGbk checks the first three bytes before reading the whole
 * file.
 */
#include "wordbook/TextEncoding.h"

#include <cstdio>

#include "base/AtomicFile.h"
#include "base/Gbk.h"
#include "base/Utf8.h"

namespace wl {

namespace {

bool InRange(unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; }

}  // namespace

bool StartsWithUtf8Bom(std::string_view bytes) { return bytes.substr(0, 3) == kUtf8Bom; }

bool IsWellFormedUtf8(std::string_view bytes) { return IsValidUtf8(bytes); }

bool IsWellFormedGbk(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // A lead byte with nothing after it fails, so a lone "\x81" at the end is not GBK.
        if (!InRange(c, 0x81, 0xFE) || i + 1 >= n) return false;
        const unsigned char t = p[i + 1];
        // A trail byte that is a digit can only begin a four-byte sequence, which is checked only
        // when bytes i+2 and i+3 exist.
        if (InRange(t, 0x40, 0x7E) || InRange(t, 0x80, 0xFE)) {
            i += 2;
        } else if (InRange(t, 0x30, 0x39) && i + 3 < n && InRange(p[i + 2], 0x81, 0xFE) &&
                   InRange(p[i + 3], 0x30, 0x39)) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

bool IsEvidentlyUtf8(std::string_view bytes) {
    if (StartsWithUtf8Bom(bytes)) return true;
    bool multiByte = false;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            multiByte = true;
            break;
        }
    }
    // Pure ASCII gives false, because it reads the same in both encodings. Bytes valid in both
    // also give false: "\xC3\xA9" is well-formed UTF-8, but C3 is a valid lead and A9 a valid
    // trail.
    return multiByte && IsWellFormedUtf8(bytes) && !IsWellFormedGbk(bytes);
}

std::optional<std::string> ReadUtf8BookAsGbk(const std::string& path) {
    char head[3] = {};
    std::size_t got = 0;
    // A file that cannot be opened leaves got at 0, which yields nullopt.
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
    }
    if (!StartsWithUtf8Bom(std::string_view(head, got))) return std::nullopt;
    const std::string bytes = ReadFile(path);
    return Utf8ToGbk(std::string_view(bytes).substr(kUtf8Bom.size()));
}

}  // namespace wl
