/*
 * Byte-wise string helpers with 1-based positions, which pass GBK bytes through as opaque bytes.
 */
#include "base/ByteString.h"

#include <algorithm>
#include <cstring>

namespace wl {

// Example: Sub("abcdef", 3, 10) gives avail 4 and n 4, so "cdef"; Sub("abc", 0, 2) starts at 1 and
// gives "ab".
std::string Sub(std::string_view s, std::int64_t start, std::int64_t count) {
    if (start < 1) start = 1;
    const auto len = static_cast<std::int64_t>(s.size());
    if (start > len || count <= 0) return {};
    const std::int64_t avail = len - start + 1;
    const std::int64_t n = std::min(count, avail);
    return std::string(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n)));
}

// The unsigned cast keeps bytes 0x80 and above, such as GBK lead bytes, from being read as
// negative and trimmed where char is signed.
std::string_view TrimView(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
    return s.substr(b, e - b);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

// Pos("c", "abc") is 3.
std::int64_t Pos(std::string_view needle, std::string_view s) {
    if (needle.empty()) return 0;
    const auto p = s.find(needle);
    return p == std::string_view::npos ? 0 : static_cast<std::int64_t>(p) + 1;
}

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace wl
