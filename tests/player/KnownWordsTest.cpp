/*
 * Tests known-word marks. With the third play switch on, PlayEngine::Step passes over marked words
 * in sequential, random and staying modes, and reports allKnown when no reachable word is left.
 * KnownWords parses and serializes the per-book marks text. LoadKnownWords and SetWordKnown read
 * and write that file under dataPath/known and keep unknownLeft up to date. The helpers mark words
 * by index and record which index each of a run of steps shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/Errors.h"
#include "player/KnownWords.h"
#include "player/PlayEngine.h"
#include "support/TempDir.h"
#include "support/TestBook.h"

namespace wl {
namespace {

using test::Book;

// Marks the word's text, not its position, so every place the same word appears in the book counts
// as known.
void MarkIndexes(BarState& s, std::initializer_list<int> indexes) {
    for (int i : indexes) s.knownWords.Mark(s.words[static_cast<std::size_t>(i)]);
}

// The indexes n steps show; -1 for a step that shows nothing.
std::vector<std::int32_t> Shown(PlayEngine& e, BarState& s, int n, const PlaySwitches& sw) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < n; ++i) {
        const StepResult r = e.Step(s, sw, 3000);
        out.push_back(r.hasWord ? s.wordIndex : -1);
    }
    return out;
}

// Looks the word up by text, the same way it was marked.
bool IsKnown(const BarState& s, std::int32_t i) {
    return s.knownWords.Contains(s.words[static_cast<std::size_t>(i)]);
}

TEST(SkipKnown, InOrderWithRepeatsRangesAndTheStayingMode) {
    struct Case {
        const char* name;
        std::int32_t mode, repeat, start, end, index;
        bool rangeOn;
        std::vector<std::int32_t> shown;
    };
    // Words 1, 2 and 5 of 7 are known.
    const Case cases[] = {
        {"in order", 0, 0, 0, 0, 0, true, {3, 4, 6, 0, 3}},
        {"repeats", 0, 1, 0, 0, 2, true, {3, 3, 4, 4, 6}},
        {"range 2..6", 0, 0, 2, 6, 2, true, {3, 4, 3, 4, 3}},
        {"range switched off", 0, 0, 2, 6, 2, false, {3, 4, 6, 0, 3}},
        {"stays, on an unknown word", 2, 0, 0, 0, 4, true, {4, 4, 4}},
        {"stays, moved off a known word", 2, 0, 0, 0, 5, true, {6, 6, 6}},
    };
    for (const Case& c : cases) {
        BarState s = Book(7);
        MarkIndexes(s, {1, 2, 5});
        s.playMode = c.mode;
        s.repeatCount = c.repeat;
        s.rangeStart = c.start;
        s.rangeEnd = c.end;
        s.wordIndex = c.index;
        PlayEngine e;
        EXPECT_EQ(Shown(e, s, static_cast<int>(c.shown.size()), {false, c.rangeOn, true}), c.shown)
            << c.name;
    }
}

// The plain run's 400 draws, with known words removed, give the expected list, and the skipping
// engine runs only that many steps. The two must match in order, so each extra draw for a known
// word has to come from the same generator sequence without disturbing it.
TEST(SkipKnown, RandomOrderDrawsAgainAndKeepsTheGeneratorsSequence) {
    for (const bool rangeOn : {false, true}) {
        BarState plain = Book(20);
        plain.playMode = 1;
        plain.rangeStart = 3;
        plain.rangeEnd = 12;
        BarState skipping = plain;
        MarkIndexes(skipping, {0, 3, 4, 5, 6, 7, 8, 9, 10});
        PlayEngine a;
        PlayEngine b;
        const PlaySwitches sw{false, rangeOn, true};
        // Every draw of the plain run that is not known is shown, in order.
        std::vector<std::int32_t> expected;
        for (const std::int32_t i : Shown(a, plain, 400, sw))
            if (!IsKnown(skipping, i)) expected.push_back(i);
        const std::vector<std::int32_t> got =
            Shown(b, skipping, static_cast<int>(expected.size()), sw);
        EXPECT_EQ(got, expected) << rangeOn;
    }
}

// Covers all three modes with a range and one repeat. Marks are ignored when the switch is off,
// and the switch changes nothing when no word is marked.
TEST(SkipKnown, OffOrWithoutMarksPlayIsAsBefore) {
    for (const std::int32_t mode : {0, 1, 2}) {
        BarState plain = Book(9);
        plain.playMode = mode;
        plain.rangeStart = 2;
        plain.rangeEnd = 7;
        plain.repeatCount = 1;
        BarState marked = plain;
        MarkIndexes(marked, {2, 3, 4, 5, 6});
        BarState unmarked = plain;
        PlayEngine a, b, c;
        // {} leaves every switch off.
        const std::vector<std::int32_t> before = Shown(a, plain, 30, {});
        EXPECT_EQ(Shown(b, marked, 30, {}), before) << mode;                     // switch off
        EXPECT_EQ(Shown(c, unmarked, 30, {false, true, true}), before) << mode;  // no marks
    }
}

TEST(SkipKnown, NothingPlaysWhenEveryReachableWordIsKnown) {
    for (const std::int32_t mode : {0, 1, 2}) {
        // The whole book known.
        BarState all = Book(4);
        MarkIndexes(all, {0, 1, 2, 3});
        all.playMode = mode;
        all.repeatCount = 3;
        PlayEngine e;
        // Every step, not only the first, must show nothing, speak nothing and report allKnown,
        // even with repeats set.
        for (int i = 0; i < 3; ++i) {
            const StepResult r = e.Step(all, {false, true, true}, 3000);
            EXPECT_FALSE(r.hasWord) << mode;
            EXPECT_TRUE(r.allKnown) << mode;
            EXPECT_TRUE(r.speak.empty()) << mode;
        }
        // Only the range is known: with the range on nothing plays, with it
        // off the rest of the book does.
        BarState range = Book(6);
        MarkIndexes(range, {0, 1, 2});
        range.playMode = mode;
        range.rangeStart = 0;
        range.rangeEnd = 3;
        PlayEngine f;
        EXPECT_TRUE(f.Step(range, {false, true, true}, 3000).allKnown) << mode;
        // With the range switched off, the next step leaves the known range and shows an unknown
        // word.
        const StepResult r = f.Step(range, {false, false, true}, 3000);
        EXPECT_TRUE(r.hasWord) << mode;
        EXPECT_FALSE(IsKnown(range, range.wordIndex)) << mode;
    }
}

TEST(KnownWords, FileRoundTripAndPaths) {
    // Spaces around a word, CRs and blank lines are dropped, and the second "b" is a duplicate, so
    // three words remain.
    const KnownWords k = KnownWords::Parse(" b \r\n\r\na\nb\n\xC8\xA5\r\n");
    EXPECT_EQ(k.Size(), 3U);
    // Output uses CRLF line ends and is ordered, so "a" comes before "b" though "b" was read
    // first. Parsing the output again gives the same text.
    EXPECT_EQ(k.Serialize(), "a\r\nb\r\n\xC8\xA5\r\n");
    EXPECT_EQ(KnownWords::Parse(k.Serialize()).Serialize(), k.Serialize());

    EXPECT_EQ(KnownWordsPath("/d", "gre"), "/d/known/gre.known");
    // A book name that is empty, a dot entry or contains either slash gives no path, so marks can
    // never land outside the known folder.
    for (const char* bad : {"", ".", "..", "a/b", "../x", "a\\b"})
        EXPECT_EQ(KnownWordsPath("/d", bad), "") << bad;
    EXPECT_EQ(UnknownLeftText(12), "未熟词12个");
}

TEST(KnownWords, MarksAreWrittenPerBookAndReadBack) {
    test::TempDir dir;
    BarState s = Book(4);
    // Book(4) plus this duplicate gives five entries. unknownLeft counts entries, so marking "w1"
    // takes off two and marking "w3" one, leaving 5-3=2; unmarking "w1" gives 4.
    s.words.push_back("w1");  // a word twice in the book
    s.dataPath = dir.Path();
    LoadKnownWords(s, "gre");
    EXPECT_EQ(s.unknownLeft, 5);

    EXPECT_TRUE(SetWordKnown(s, "w1", true));
    // Marking an already known word reports false and leaves the file as it is.
    EXPECT_FALSE(SetWordKnown(s, "w1", true));  // no change, no write
    EXPECT_TRUE(SetWordKnown(s, "w3", true));
    EXPECT_EQ(s.unknownLeft, 2);
    EXPECT_EQ(dir.Read("known/gre.known"), "w1\r\nw3\r\n");
    // Another book's marks are its own; the catalogue never sees the file.
    LoadKnownWords(s, "cet4");
    EXPECT_TRUE(s.knownWords.Empty());
    EXPECT_EQ(s.unknownLeft, 5);
    LoadKnownWords(s, "gre");
    EXPECT_TRUE(s.knownWords.Contains("w3"));
    EXPECT_TRUE(SetWordKnown(s, "w1", false));
    EXPECT_EQ(dir.Read("known/gre.known"), "w3\r\n");
    EXPECT_EQ(s.unknownLeft, 4);
}

TEST(KnownWords, MarksThatCannotBeReadOrWrittenAreNotOverwritten) {
    test::TempDir dir;
    BarState s = Book(3);
    s.dataPath = dir.Path();
    // A marks "file" that cannot be read: no marks, and none are written.
    std::filesystem::create_directories(dir.File("known/gre.known"));
    LoadKnownWords(s, "gre");
    EXPECT_FALSE(s.knownError.empty());
    EXPECT_EQ(s.unknownLeft, 3);
    // Setting a mark then throws instead of writing, so the unreadable entry is not replaced.
    EXPECT_THROW(SetWordKnown(s, "w1", true), IoError);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("known/gre.known")));

    // No folder for the marks can be made: they stay as they were.
    test::TempDir other;
    // A plain file named known blocks the folder. The failed write throws and leaves no mark in
    // memory, unknownLeft unchanged, and the file's contents intact.
    other.Write("known", "a file in the folder's place");
    s.dataPath = other.Path();
    LoadKnownWords(s, "gre");
    EXPECT_THROW(SetWordKnown(s, "w1", true), IoError);
    EXPECT_FALSE(s.knownWords.Contains("w1"));
    EXPECT_EQ(s.unknownLeft, 3);
    EXPECT_EQ(other.Read("known"), "a file in the folder's place");
}

}  // namespace
}  // namespace wl
