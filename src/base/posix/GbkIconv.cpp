// The GBK codec over iconv's GB18030 (Linux and other POSIX systems).
#include <iconv.h>

#include <cerrno>

#include "base/GbkCodec.h"

namespace wl {

namespace {

// A conversion descriptor opened once per thread and direction.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Invalid input bytes are replaced and skipped.
    std::string Run(std::string_view in, std::string_view replacement) {
        if (!Ok()) return std::string(in);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size() * 2);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buf[4096];
        while (srcLeft > 0) {
            char* dst = buf;
            std::size_t dstLeft = sizeof buf;
            const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, static_cast<std::size_t>(dst - buf));
            if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
            // EILSEQ: an invalid sequence; EINVAL: a sequence cut off at the end.
            out.append(replacement);
            if (errno == EINVAL) {
                srcLeft = 0;
            } else {
                ++src;
                --srcLeft;
            }
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

  private:
    iconv_t cd_;
};

class IconvGbkCodec final : public GbkCodec {
  public:
    std::string ToUtf8(std::string_view gbk) const override {
        thread_local Converter conv("UTF-8", "GB18030");
        return conv.Run(gbk, "\xEF\xBF\xBD");
    }
    std::string FromUtf8(std::string_view utf8) const override {
        thread_local Converter conv("GB18030", "UTF-8");
        return conv.Run(utf8, "?");
    }
    bool HasFourByteForms() const override { return true; }
};

}  // namespace

const GbkCodec& SystemGbkCodec() {
    static const IconvGbkCodec codec;
    return codec;
}

}  // namespace wl
