#include <gtest/gtest.h>

#include "base/Gbk.h"

namespace wl {
namespace {

TEST(Gbk, RoundTripsChineseAndAscii) {
    // "单词数量:" in GBK and in UTF-8.
    const std::string gbk = "\xB5\xA5\xB4\xCA\xCA\xFD\xC1\xBF:";
    const std::string utf8 = "单词数量:";
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
    EXPECT_EQ(Utf8ToGbk(utf8), gbk);
    EXPECT_EQ(GbkToUtf8("go v."), "go v.");
    EXPECT_EQ(Utf8ToGbk(""), "");
}

TEST(Gbk, BadInputIsReplacedNotThrown) {
    // A lone lead byte at the end, and an invalid pair in the middle.
    EXPECT_EQ(GbkToUtf8("a\xB5"), "a\xEF\xBF\xBD");
    EXPECT_EQ(GbkToUtf8("a\xFF"
                        "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf8ToGbk("a\xC3(b"), "a?(b");
    EXPECT_EQ(Utf8ToGbk("\xE5\x8D"), "?");
    // Characters outside GBK still encode (GB18030 four-byte form) and decode back.
    EXPECT_EQ(GbkToUtf8(Utf8ToGbk("ʌəɔ😀")), "ʌəɔ😀");
}

}  // namespace
}  // namespace wl
