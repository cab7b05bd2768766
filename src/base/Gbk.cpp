/*
 * Converts between GBK and UTF-8 through the platform codec, passing all-ASCII text through
 * untouched.
 */
#include "base/Gbk.h"

#include "base/GbkCodec.h"

namespace wl {

namespace {

bool IsAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    // All-ASCII text has the same bytes in GBK and UTF-8, so the codec is skipped.
    if (IsAscii(gbk)) return std::string(gbk);
    return SystemGbkCodec().ToUtf8(gbk);
}

std::string Utf8ToGbk(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    return SystemGbkCodec().FromUtf8(utf8);
}

}  // namespace wl
