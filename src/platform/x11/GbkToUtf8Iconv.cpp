// The GBK to UTF-8 decoder over iconv, used while the base library is not
// part of the build. Kept alone in its file so that it is linked only when
// nothing else provides it.
#include <iconv.h>

#include <string>
#include <string_view>

#include "base/Gbk.h"

namespace wl {

std::string GbkToUtf8(std::string_view gbk) {
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(gbk);
    std::string in(gbk);
    std::string out(in.size() * 4 + 4, '\0');
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        // A byte that does not decode becomes U+FFFD.
        ++src;
        --srcLeft;
        if (dstLeft < 3) break;
        *dst++ = '\xEF';
        *dst++ = '\xBF';
        *dst++ = '\xBD';
        dstLeft -= 3;
    }
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

}  // namespace wl
