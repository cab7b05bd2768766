/*
 * Walks GBK text character by character to cut it at a byte limit without splitting a character.
 */
#include "base/GbkCut.h"

namespace wl {

std::size_t GbkCharLength(std::string_view gbk, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(gbk[pos]);
    if (lead < 0x81 || lead == 0xFF) return 1;
    if (pos + 1 < gbk.size()) {
        const auto second = static_cast<unsigned char>(gbk[pos + 1]);
        if (second >= 0x30 && second <= 0x39) return 4;
    }
    // A lead byte as the last byte also gives 2, one byte past the end.
    return 2;
}

std::size_t GbkCutLength(std::string_view gbk, std::size_t maxBytes) {
    const std::size_t limit = maxBytes < gbk.size() ? maxBytes : gbk.size();
    std::size_t end = 0;
    while (end < limit) {
        const std::size_t next = end + GbkCharLength(gbk, end);
        // Example: "a\x81\x30" with maxBytes 3 gives 1 for "a", then a four-byte character whose
        // next end is 5 > 3, so the cut keeps 1 byte.
        if (next > limit) break;
        end = next;
    }
    return end;
}

std::string CutGbk(std::string_view gbk, std::size_t maxBytes) {
    return std::string(gbk.substr(0, GbkCutLength(gbk, maxBytes)));
}

}  // namespace wl
