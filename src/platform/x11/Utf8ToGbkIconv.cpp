// The UTF-8 to GBK encoder over iconv, used while the base library is not
// part of the build. Kept alone in its file so that it is linked only when
// nothing else provides it.
#include <iconv.h>

#include <string>
#include <string_view>

#include "base/Gbk.h"

namespace wl {

std::string Utf8ToGbk(std::string_view utf8) {
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
    std::string in(utf8);
    std::string out(in.size() * 4 + 4, '\0');
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        // A byte that is not valid UTF-8 becomes "?".
        ++src;
        --srcLeft;
        if (dstLeft < 1) break;
        *dst++ = '?';
        --dstLeft;
    }
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

}  // namespace wl
