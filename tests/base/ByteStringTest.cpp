/*
 * Tests the byte-string helpers. Sub takes a one-based start and a count, Trim strips bytes up to
 * 0x20 at both ends, Pos gives a one-based position or 0, and AsciiLower lowers ASCII letters
 * only.
 */
#include <gtest/gtest.h>

#include "base/ByteString.h"

namespace wl {
namespace {

TEST(ByteString, SubFollowsTheSubstringRule) {
    struct Case {
        std::int64_t start, count;
        const char* want;
    };
    // A start below 1 counts as 1 without shortening the count, so start -5 with count 2 gives
    // "ab". A start past the end or a count of zero or less gives "". The INT64 extremes must not
    // overflow.
    const Case cases[] = {
        {1, 3, "abc"},
        {2, 2, "bc"},
        {0, 2, "ab"},
        {-5, 2, "ab"},
        {5, 1, "e"},
        {6, 1, ""},
        {100, 1, ""},
        {2, -1, ""},
        {2, 0, ""},
        {3, 100, "cde"},
        {1, INT64_MAX, "abcde"},
        {INT64_MIN, 1, "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sub("abcde", c.start, c.count), c.want) << c.start << "," << c.count;
    EXPECT_EQ(Sub("", 1, 1), "");
}

TEST(ByteString, TrimDropsControlBytesAndBlanksAtBothEnds) {
    EXPECT_EQ(Trim(std::string_view(" \t\x01go v.\x00\x20 \x1f", 11)), "go v.");
    EXPECT_EQ(Trim(" a  b "), "a  b");
    EXPECT_EQ(Trim("\x20\x20"), "");
    EXPECT_EQ(Trim(""), "");
    // GBK bytes (>= 0x80) are never trimmed.
    EXPECT_EQ(Trim(" \xC8\xA5 "), "\xC8\xA5");
    EXPECT_EQ(Trim("!a!"), "!a!");
}

TEST(ByteString, PosCountsFromOneAndGivesZeroWhenAbsent) {
    EXPECT_EQ(Pos("[", "go[g2u]"), 3);
    EXPECT_EQ(Pos("x", "go[g2u]"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("\t/", "go\t/x/\t"), 3);
    // Bytes of 0x80 and above pass through unchanged.
    EXPECT_EQ(AsciiLower("GRE-\xC8\xA5.DST"), "gre-\xC8\xA5.dst");
}

}  // namespace
}  // namespace wl
