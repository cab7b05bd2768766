#include "wordbook/Phonetic.h"

#include "base/Gbk.h"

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
