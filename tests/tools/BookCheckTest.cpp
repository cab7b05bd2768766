#include <gtest/gtest.h>

#include <string>

#include "BookCheck.h"
#include "base/Gbk.h"
#include "base/Utf8.h"

namespace {

constexpr auto npos = std::string_view::npos;

// Each case against the program's own codec too: what the check calls
// valid decodes without a replacement character, what it calls invalid
// does not.
TEST(BookCheck, Gb18030ValidityAgreesWithTheCodec) {
    struct Case {
        std::string bytes;
        std::size_t firstInvalid;
    };
    const Case cases[] = {
        {"plain ascii", npos},
        {"\xB7\xC5\xC6\xFA", npos},    // two GBK characters
        {"a\x81\x40z\xFE\xFE", npos},  // the two-byte edges
        {"\x81\x30\x81\x30", npos},    // the first four-byte form
        {"\x84\x31\xA4\x39", npos},    // the last one in the BMP
        {"\x90\x30\x81\x30", npos},    // U+10000
        {"\xE3\x32\x9A\x35", npos},    // U+10FFFF
        {"ok\x80", 2},                 // no character starts with 0x80
        {"\xFF", 0},
        {"ab\xB7", 2},    // a lead byte at the end
        {"\xB7\x7F", 0},  // no trail byte 0x7F
        {"\xB7\xFF", 0},
        {"\x81\x30\x81", 0},  // a four-byte form cut short
        {"\x81\x30\x7F\x30", 0},
        {"x\x84\x31\xA5\x30", 1},  // past the BMP's forms
        {"\x8F\x39\xFE\x39", 0},   // between the two ranges
        {"\xE3\x32\x9A\x36", 0},   // past U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wl::FirstInvalidGb18030(c.bytes), c.firstInvalid)
            << testing::PrintToString(c.bytes);
        const bool replaced = wl::GbkToUtf8(c.bytes).find("\xEF\xBF\xBD") != std::string::npos;
        EXPECT_EQ(replaced, c.firstInvalid != npos) << testing::PrintToString(c.bytes);
    }
}

TEST(BookCheck, Utf8ValidityAgreesWithIsValidUtf8) {
    const std::string cases[] = {
        "abc",
        "\xE5\x8E\xBB",
        "\xF0\x9F\x98\x80",
        "\xC2\x80",
        "\xC0\xAF",          // overlong
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xE5\x8E",          // cut short
        "\x80",
        "a\xFF",
    };
    for (const std::string& c : cases)
        EXPECT_EQ(wl::FirstInvalidUtf8(c) == npos, wl::IsValidUtf8(c)) << testing::PrintToString(c);
    EXPECT_EQ(wl::FirstInvalidUtf8("ab\xE5\x8E\xBB\xE5\x8E"), 5U);
}

TEST(BookCheck, LineProblems) {
    struct Case {
        std::string line;
        bool utf8;
        std::string problem;
    };
    const Case cases[] = {
        {"go[g2u]v. \xC8\xA5", false, ""},
        {"go[]", false, ""},  // no phonetic, no meaning: still an entry
        {"  go [g2u] v.", false, ""},
        {"go v.", false, "no brackets"},
        {"go[g2u v.", false, "no \"]\""},
        {"go g2u] v.", false, "no \"[\""},
        {"go]g2u[v.", false, "\"]\" before \"[\""},
        {" \t[g2u]v.", false, "empty word"},
        {" \t", false, "empty line"},
        {"", false, "empty line"},
        {"go[g2u]\x80 v.", false, "invalid GBK at byte 8"},
        {"\xFF go", false, "invalid GBK at byte 1; no brackets"},
        {"go[g2u]去", true, ""},
        {"go[g2u]\xB7\xC5\xC6\xFA", true, "invalid UTF-8 at byte 8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wl::LineProblem(c.line, c.utf8), c.problem) << testing::PrintToString(c.line);
}

}  // namespace
