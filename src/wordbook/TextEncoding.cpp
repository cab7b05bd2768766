#include "wordbook/TextEncoding.h"

#include <cstdio>

#include "base/AtomicFile.h"
#include "base/Gbk.h"

namespace wl {

namespace {

bool InRange(unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; }

}  // namespace

bool StartsWithUtf8Bom(std::string_view bytes) { return bytes.substr(0, 3) == kUtf8Bom; }

bool IsWellFormedUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        unsigned lo = 0x80;
        unsigned hi = 0xBF;  // the allowed range of the second byte
        if (InRange(c, 0xC2, 0xDF)) {
            len = 2;
        } else if (InRange(c, 0xE0, 0xEF)) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;  // overlong
            if (c == 0xED) hi = 0x9F;  // surrogates
        } else if (InRange(c, 0xF0, 0xF4)) {
            len = 4;
            if (c == 0xF0) lo = 0x90;  // overlong
            if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
        } else {
            return false;
        }
        if (i + len > n || !InRange(p[i + 1], lo, hi)) return false;
        for (std::size_t k = 2; k < len; ++k)
            if (!InRange(p[i + k], 0x80, 0xBF)) return false;
        i += len;
    }
    return true;
}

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
        if (!InRange(c, 0x81, 0xFE) || i + 1 >= n) return false;
        const unsigned char t = p[i + 1];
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
    return multiByte && IsWellFormedUtf8(bytes) && !IsWellFormedGbk(bytes);
}

std::optional<std::string> ReadUtf8BookAsGbk(const std::string& path) {
    char head[3] = {};
    std::size_t got = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
    }
    if (!StartsWithUtf8Bom(std::string_view(head, got))) return std::nullopt;
    const std::string bytes = ReadFile(path);
    return Utf8ToGbk(std::string_view(bytes).substr(kUtf8Bom.size()));
}

}  // namespace wl
