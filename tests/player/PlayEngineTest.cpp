#include <gtest/gtest.h>

#include <vector>

#include "player/PlayEngine.h"
#include "support/TestBook.h"

namespace wl {
namespace {

using test::Book;

std::vector<std::int32_t> Steps(PlayEngine& e, BarState& s, int n, PlaySwitches sw = {}) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < n; ++i) {
        const StepResult r = e.Step(s, sw, 3000);
        EXPECT_TRUE(r.hasWord);
        out.push_back(s.wordIndex);
    }
    return out;
}

TEST(PlayEngine, SequentialStepShowsWordAndEchoes) {
    BarState s = Book(5);
    s.wordIndex = 1;  // no settings file
    PlayEngine e;
    const StepResult r = e.Step(s, {}, 3000);
    EXPECT_EQ(s.wordTotal, 5);
    EXPECT_EQ(s.wordIndex, 2);
    EXPECT_TRUE(r.hasWord);
    EXPECT_EQ(r.word, "w2");
    EXPECT_EQ(r.phonetic, "y2");
    EXPECT_EQ(r.meaning, "m2");
    EXPECT_FALSE(r.delayMeaning);
    EXPECT_EQ(r.echo, "w2          m2");
    EXPECT_EQ(r.speak, "w2");
    EXPECT_EQ(Steps(e, s, 4), (std::vector<std::int32_t>{3, 4, 0, 1}));
}

TEST(PlayEngine, RepeatsEachWord) {
    BarState s = Book(3);
    s.repeatCount = 2;
    s.wordIndex = 0;
    PlayEngine e;
    // A fresh start with repeats shows the saved word again first.
    EXPECT_EQ(Steps(e, s, 8), (std::vector<std::int32_t>{0, 0, 1, 1, 1, 2, 2, 2}));
}

TEST(PlayEngine, BookmarkRange) {
    BarState s = Book(30);
    s.rangeStart = 10;
    s.rangeEnd = 20;
    s.wordIndex = 9;
    PlayEngine e;
    const auto seq = Steps(e, s, 11);
    EXPECT_EQ(seq, (std::vector<std::int32_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 10}));

    // Range off: play goes past 19.
    s.wordIndex = 18;
    EXPECT_EQ(Steps(e, s, 3, PlaySwitches{false, false}), (std::vector<std::int32_t>{19, 20, 21}));

    // Below the range nothing moves; start above end pins the word.
    s.wordIndex = 3;
    EXPECT_EQ(Steps(e, s, 1), std::vector<std::int32_t>{4});
    s.rangeStart = 25;
    s.rangeEnd = 5;
    s.wordIndex = 25;
    EXPECT_EQ(Steps(e, s, 3), (std::vector<std::int32_t>{25, 25, 25}));

    // Equal bounds: no range. End beyond the book: never triggers.
    s.rangeStart = s.rangeEnd = 0;
    s.wordIndex = 28;
    EXPECT_EQ(Steps(e, s, 3), (std::vector<std::int32_t>{29, 0, 1}));
    s.rangeStart = 3;
    s.rangeEnd = 100;
    s.wordIndex = 28;
    EXPECT_EQ(Steps(e, s, 3), (std::vector<std::int32_t>{29, 0, 1}));
}

TEST(PlayEngine, EndOfBookAndBeforeTheBook) {
    BarState s = Book(5);
    PlayEngine e;
    PlaySwitches sw;
    for (std::int32_t start : {4, 5, 57, INT32_MAX - 1}) {
        s.wordIndex = start;
        e.Advance(s, sw);
        EXPECT_EQ(s.wordIndex, 0) << start;
    }
    // -2 + 1 = -1: before the book shows its last word.
    s.wordIndex = -2;
    e.Advance(s, sw);
    EXPECT_EQ(s.wordIndex, 4);
    // A bookmark with start 0 sets the word index to -1: next shows word 0.
    s.wordIndex = -1;
    e.Advance(s, sw);
    EXPECT_EQ(s.wordIndex, 0);
    // The largest index wraps around to the smallest, which is before the book.
    s.wordIndex = INT32_MAX;
    e.Advance(s, sw);
    EXPECT_EQ(s.wordIndex, 4);
}

TEST(PlayEngine, OtherPlayModesStay) {
    BarState s = Book(5);
    s.playMode = 2;
    s.wordIndex = 3;
    PlayEngine e;
    EXPECT_EQ(Steps(e, s, 3), (std::vector<std::int32_t>{3, 3, 3}));
    s.playMode = -1;
    s.wordIndex = 9;
    EXPECT_EQ(Steps(e, s, 2), (std::vector<std::int32_t>{0, 0}));
}

TEST(PlayEngine, RandomPlayRepeatsEveryRunAndKeepsTheRange) {
    BarState a = Book(100);
    a.playMode = 1;
    a.wordIndex = 57;
    a.repeatCount = 5;
    PlayEngine e1;
    const auto first = Steps(e1, a, 50);
    EXPECT_EQ(first[0], 0);  // the first draw gives 0
    EXPECT_EQ(a.repeatsDone, 0);

    BarState b = Book(100);
    b.playMode = 1;
    PlayEngine e2;
    EXPECT_EQ(Steps(e2, b, 50), first);

    // With a range: draws at or above the end show the start, draws below
    // the start are kept.
    BarState c = Book(100);
    c.playMode = 1;
    c.rangeStart = 40;
    c.rangeEnd = 60;
    PlayEngine e3;
    const auto ranged = Steps(e3, c, 50);
    for (std::size_t i = 0; i < ranged.size(); ++i) {
        if (first[i] >= 60)
            EXPECT_EQ(ranged[i], 40);
        else
            EXPECT_EQ(ranged[i], first[i]);
    }
}

TEST(PlayEngine, DelayedMeaning) {
    BarState s = Book(3);
    PlayEngine e;
    const StepResult r = e.Step(s, PlaySwitches{true, true}, 3001);
    EXPECT_EQ(r.word, "w1");
    EXPECT_EQ(r.meaning, "");
    EXPECT_TRUE(r.delayMeaning);
    EXPECT_EQ(r.delayMs, 1500U);
    EXPECT_EQ(r.echo, "w1          m1");
    EXPECT_EQ(PlayEngine::DelayedMeaning(s), "m1");
    EXPECT_EQ(e.Step(s, PlaySwitches{true, true}, 1).delayMs, 0U);
    for (std::int32_t i : {-1, 3, 100, INT32_MIN}) {
        s.wordIndex = i;
        EXPECT_EQ(PlayEngine::DelayedMeaning(s), "");
    }
}

TEST(PlayEngine, EmptyBookShowsNothing) {
    BarState s;
    s.wordIndex = 1;
    PlayEngine e;
    StepResult r = e.Step(s, {}, 3000);
    EXPECT_FALSE(r.hasWord);
    EXPECT_EQ(r.word, "");
    EXPECT_EQ(r.echo, "");
    EXPECT_EQ(s.wordTotal, 0);
    EXPECT_EQ(s.wordIndex, 0);
    s.playMode = 1;
    r = e.Step(s, {}, 3000);
    EXPECT_FALSE(r.hasWord);
    EXPECT_EQ(s.wordIndex, 0);
    s.playMode = 0;
    s.wordIndex = -5;
    r = e.Step(s, {}, 3000);
    EXPECT_FALSE(r.hasWord);
    EXPECT_EQ(s.wordIndex, -4);

    // Lists of unequal length: missing entries read as empty.
    BarState odd = Book(2);
    odd.meanings.pop_back();
    odd.phonetics.clear();
    odd.wordIndex = 0;
    r = e.Step(odd, {}, 3000);
    EXPECT_TRUE(r.hasWord);
    EXPECT_EQ(r.word, "w1");
    EXPECT_EQ(r.phonetic, "");
    EXPECT_EQ(r.meaning, "");
}

TEST(PlayEngine, BookSwitchedToAShorterOne) {
    BarState s = Book(50);
    s.wordIndex = 40;
    PlayEngine e;
    e.Step(s, {}, 3000);
    s.words.resize(10);
    s.phonetics.resize(10);
    s.meanings.resize(10);
    EXPECT_EQ(s.wordTotal, 50);  // until the next step
    e.Step(s, {}, 3000);
    EXPECT_EQ(s.wordIndex, 0);
    EXPECT_EQ(s.wordTotal, 10);
}

}  // namespace
}  // namespace wl
