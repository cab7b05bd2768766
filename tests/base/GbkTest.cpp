#include <gtest/gtest.h>

#include "base/Gbk.h"
#include "base/GbkCodec.h"

namespace wl {
namespace {

// The same cases run over this platform's codec (iconv on Linux, the code
// pages of Windows) and the public functions in front of it.

TEST(Gbk, RoundTripsChineseAndAscii) {
    // "单词数量:" in GBK and in UTF-8.
    const std::string gbk = "\xB5\xA5\xB4\xCA\xCA\xFD\xC1\xBF:";
    const std::string utf8 = "单词数量:";
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
    EXPECT_EQ(Utf8ToGbk(utf8), gbk);
    EXPECT_EQ(SystemGbkCodec().ToUtf8(gbk), utf8);
    EXPECT_EQ(SystemGbkCodec().FromUtf8(utf8), gbk);
    EXPECT_EQ(GbkToUtf8("go v."), "go v.");
    EXPECT_EQ(Utf8ToGbk(""), "");
    // Beyond GB2312: "丂" (81 40) of GBK's extension and the phonetic "ɑ" (A8 BB).
    EXPECT_EQ(GbkToUtf8("\x81\x40\xA8\xBB"), "丂ɑ");
    EXPECT_EQ(Utf8ToGbk("丂ɑ"), "\x81\x40\xA8\xBB");
}

TEST(Gbk, GbkTextConvertsOnlyThroughTheCodec) {
    const GbkText word = GbkTextFromUtf8("单词");
    EXPECT_EQ(word.Bytes(), "\xB5\xA5\xB4\xCA");
    EXPECT_EQ(GbkToUtf8(word), "单词");
    EXPECT_EQ(word, GbkText("\xB5\xA5\xB4\xCA"));
    EXPECT_TRUE(GbkText().Empty());
}

TEST(Gbk, BadInputIsReplacedNotThrown) {
    struct Case {
        std::string gbk;
        std::string utf8;
    };
    const Case decode[] = {
        {"a\xB5", "a\xEF\xBF\xBD"},  // lone lead byte at the end
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                             // a byte no character starts with
        {"\x81\x20x", "\xEF\xBF\xBD x"},                   // a lead byte with a bad trail
        {"\xB5\xA5\x81\x30", "\xE5\x8D\x95\xEF\xBF\xBD"},  // four-byte form cut off
    };
    for (const Case& c : decode) {
        EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.gbk;
        EXPECT_EQ(SystemGbkCodec().ToUtf8(c.gbk), c.utf8) << c.gbk;
    }
    const Case encode[] = {
        {"a?(b", "a\xC3(b"},        // a lead byte without its continuation
        {"?", "\xE5\x8D"},          // a character cut off at the end
        {"??", "\xC0\x80"},         // an overlong form
        {"???x", "\xED\xA0\x80x"},  // an encoded surrogate
        {"\xB5\xA5?", "\xE5\x8D\x95\xFF"},
    };
    for (const Case& c : encode) {
        EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
        EXPECT_EQ(SystemGbkCodec().FromUtf8(c.utf8), c.gbk) << c.utf8;
    }
}

TEST(Gbk, CharactersOutsideGbkUseTheFourByteForms) {
    if (!SystemGbkCodec().HasFourByteForms()) {
        // Plain GBK (code page 936 where the system lacks GB18030): such
        // characters become "?", never a look-alike letter ("ʌ" is not "v"),
        // and a four-byte form decodes to one replacement character.
        EXPECT_EQ(Utf8ToGbk("aʌəɔb"), "a???b");
        EXPECT_EQ(GbkToUtf8("a\x81\x30\xB1\x35"
                            "b"),
                  "a\xEF\xBF\xBD"
                  "b");
        GTEST_SKIP() << "this system has no GB18030 code page (54936)";
    }
    EXPECT_EQ(Utf8ToGbk("ʌ"), "\x81\x30\xB1\x35");
    EXPECT_EQ(GbkToUtf8("\x90\x30\x81\x30"), "\xF0\x90\x80\x80");  // U+10000
    EXPECT_EQ(GbkToUtf8(Utf8ToGbk("ʌəɔ😀")), "ʌəɔ😀");
}

}  // namespace
}  // namespace wl
