#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "base/GbkCut.h"

namespace wl {
namespace {

// 0xC4 0xE3 and 0xBA 0xC3 are two-byte characters; 0x81 0x30 0x81 0x30 is a
// four-byte one.
TEST(GbkCut, NeverEndsInsideACharacter) {
    const struct {
        std::string text;
        std::size_t max;
        std::string cut;
    } cases[] = {
        {"", 0, ""},
        {"abc", 0, ""},
        {"abc", 5, "abc"},
        {"abcdef", 3, "abc"},
        {"abc", std::numeric_limits<std::size_t>::max(), "abc"},
        // Two-byte characters: cut at a boundary, and inside one.
        {"a\xC4\xE3\xBA\xC3", 1, "a"},
        {"a\xC4\xE3\xBA\xC3", 2, "a"},
        {"a\xC4\xE3\xBA\xC3", 3, "a\xC4\xE3"},
        {"a\xC4\xE3\xBA\xC3", 4, "a\xC4\xE3"},
        {"a\xC4\xE3\xBA\xC3", 5, "a\xC4\xE3\xBA\xC3"},
        // A four-byte character: every cut inside it drops it whole.
        {"\x81\x30\x81\x30z", 1, ""},
        {"\x81\x30\x81\x30z", 3, ""},
        {"\x81\x30\x81\x30z", 4, "\x81\x30\x81\x30"},
        {"\x81\x30\x81\x30z", 5, "\x81\x30\x81\x30z"},
        // A lead byte at the very end is half a character, even when the
        // text fits; so is a four-byte character cut short by the end.
        {"ab\xC4", 3, "ab"},
        {"ab\xC4", 10, "ab"},
        {"\xC4", 1, ""},
        {"a\x81\x30", 10, "a"},
        {"a\x81\x30\x81", 10, "a"},
        // 0x80 and 0xFF stand alone; 0xFF does not take the next byte along.
        {"ab\xFF\x80\xC4\xE3", 4, "ab\xFF\x80"},
        {"\x80\x80", 1, "\x80"},
        {"\xFF\xC4\xE3", 2, "\xFF"},
        {"a\xFF", 2, "a\xFF"},
        // Whatever follows a lead byte belongs to it.
        {"\xC4"
         "ab",
         2,
         "\xC4"
         "a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CutGbk(c.text, c.max), c.cut)
            << "text of " << c.text.size() << " bytes, max " << c.max;
        EXPECT_EQ(GbkCutLength(c.text, c.max), c.cut.size());
    }
}

TEST(GbkCut, CharacterLengthCountsAnIncompleteCharacterWhole) {
    const struct {
        std::string text;
        std::size_t pos;
        std::size_t length;
    } cases[] = {
        {"a", 0, 1},         {"\x80", 0, 1},      {"\xFF\xC4", 0, 1},
        {"\xC4\xE3", 0, 2},  {"a\xC4\xE3", 1, 2}, {"\x81\x30\x81\x30", 0, 4},
        {"\xC4", 0, 2},       // runs one byte past the end
        {"a\x81\x30", 1, 4},  // runs two bytes past the end
    };
    for (const auto& c : cases) EXPECT_EQ(GbkCharLength(c.text, c.pos), c.length) << c.pos;
}

}  // namespace
}  // namespace wl
