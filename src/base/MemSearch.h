#pragma once

// Byte searches the C library has on Linux but not everywhere (memrchr,
// memmem): the system's where it has them, a plain loop elsewhere.

#include <cstddef>
#include <cstring>

namespace wl {

// The last byte c in [p, p + n); nullptr when there is none.
inline const char* FindLastByte(const char* p, char c, std::size_t n) {
#if defined(__GLIBC__)
    return static_cast<const char*>(::memrchr(p, c, n));
#else
    while (n > 0) {
        if (p[--n] == c) return p + n;
    }
    return nullptr;
#endif
}

// The first occurrence of needle[0, m) in [p, p + n); nullptr when there is
// none. An empty needle is found at p.
inline const char* FindBytes(const char* p, std::size_t n, const char* needle, std::size_t m) {
#if defined(__GLIBC__)
    return static_cast<const char*>(::memmem(p, n, needle, m));
#else
    if (m == 0) return p;
    while (n >= m) {
        const auto* first = static_cast<const char*>(std::memchr(p, needle[0], n - m + 1));
        if (first == nullptr) return nullptr;
        if (std::memcmp(first, needle, m) == 0) return first;
        n -= static_cast<std::size_t>(first - p) + 1;
        p = first + 1;
    }
    return nullptr;
#endif
}

}  // namespace wl
