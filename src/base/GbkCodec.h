#pragma once

// The conversion behind GbkToUtf8 and Utf8ToGbk, one implementation per
// platform: iconv's GB18030 on Linux, the system's code pages on Windows.
// Both follow the rules of base/Gbk.h; tests run the same cases over each.

#include <string>
#include <string_view>

namespace wl {

class GbkCodec {
  public:
    virtual ~GbkCodec() = default;

    // Invalid or truncated sequences become U+FFFD.
    virtual std::string ToUtf8(std::string_view gbk) const = 0;
    // Invalid UTF-8, and characters the code page cannot hold, become "?".
    virtual std::string FromUtf8(std::string_view utf8) const = 0;
    // Whether GB18030's four-byte forms are converted (every Unicode
    // character then round-trips); without them only GBK's are.
    virtual bool HasFourByteForms() const = 0;
};

// The codec of this platform, shared by all threads.
const GbkCodec& SystemGbkCodec();

}  // namespace wl
