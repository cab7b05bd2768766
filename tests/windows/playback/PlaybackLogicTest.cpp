// Rules of the playback windows, without a window: the adjustment strip's
// modes and texts, the play list's lines and jump, the book chooser and
// the player's command that confirms its choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/Player.h"
#include "support/FakeBar.h"
#include "support/TempDir.h"
#include "windows/AdjustmentStripLogic.h"
#include "windows/BookChooser.h"
#include "windows/PlayListLogic.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

// ---- adjustment strip ----------------------------------------------------

TEST(Round2, HalfToEvenAndShortestForm) {
    // Each case pairs a raw double with the text expected after Round2 and then FormatGeneral, so
    // the rounding and the shortest printed form are checked together.
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {0.0, "0"},      {0.125, "0.12"}, {0.375, "0.38"},
        {1.5, "1.5"},    {10.0, "10"},    {64.516129, "64.52"},
        {99.999, "100"}, {-0.001, "0"},   {123456.789, "123456.79"},
    };
    // Traced from the cases: 0.125 lies exactly halfway and goes to the even 0.12, while 0.375
    // goes up to 0.38. 99.999 rounds to 100.00 and prints with no fraction. -0.001 rounds to zero
    // and prints as "0", with no minus sign.
    for (const Case& c : cases) EXPECT_EQ(FormatGeneral(Round2(c.x)), c.text) << c.x;
}

// The expected percentages match the position's share of each slider range. For opacity
// (100..255), 200 gives (200 − 100) / 155 = 64.516…, shown as 64.52%, and 101 gives 0.645…, shown
// as 0.65%. For speech rate (30..200), 150 gives (150 − 30) / 170 = 70.588…, shown as 70.59%.
// Intervals are milliseconds shown as seconds, so 1234 shows as 1.23.
TEST(AdjustmentStripTexts, ValueTextsOfTheFourModes) {
    EXPECT_EQ(AdjustmentStripLogic::OpacityText(100), "0%");
    EXPECT_EQ(AdjustmentStripLogic::OpacityText(101), "0.65%");
    EXPECT_EQ(AdjustmentStripLogic::OpacityText(200), "64.52%");
    EXPECT_EQ(AdjustmentStripLogic::OpacityText(255), "100%");
    EXPECT_EQ(AdjustmentStripLogic::IntervalText(1500), "1.5秒");
    EXPECT_EQ(AdjustmentStripLogic::IntervalText(3000), "3秒");
    EXPECT_EQ(AdjustmentStripLogic::IntervalText(1234), "1.23秒");
    EXPECT_EQ(AdjustmentStripLogic::IntervalText(10000), "10秒");
    EXPECT_EQ(AdjustmentStripLogic::SpeechRateText(30), "0%");
    EXPECT_EQ(AdjustmentStripLogic::SpeechRateText(150), "70.59%");
    EXPECT_EQ(AdjustmentStripLogic::SpeechRateText(200), "100%");
    EXPECT_EQ(AdjustmentStripLogic::ProgressText(7, 1200), "7/1200个");
}

// A slider that behaves like the platform's: a range or position change
// that moves the position notifies at once.
struct FakeSlider : AdjustmentSlider {
    // These start at the logic's own initial constants, so a fresh fake matches a fresh strip; the
    // tests about the initial position rely on this.
    int minimum = AdjustmentStripLogic::kInitialMinimum;
    int maximum = AdjustmentStripLogic::kInitialMaximum;
    int position = AdjustmentStripLogic::kInitialPosition;
    bool enabled = true;
    std::function<void(int)> onChange;

    // The maximum is kept at least as large as the minimum, and the old position is pushed back
    // through SetPosition. A new range alone can therefore move the position and run the handler,
    // which is why opening a mode may log the range's bound before the target value.
    void SetRange(int lo, int hi) override {
        minimum = lo;
        maximum = std::max(lo, hi);
        SetPosition(position);
    }
    // If the position is unchanged after clamping, the call returns silently, so reopening at the
    // same value runs no handler and writes nothing.
    void SetPosition(int p) override {
        p = std::clamp(p, minimum, maximum);
        if (p == position) return;
        position = p;
        if (onChange) onChange(p);
    }
    // Only recorded here, so a test can see the progress mode of an empty book disable the slider
    // and the next mode enable it again.
    void SetEnabled(bool e) override { enabled = e; }
};

// The bar's values; every write is logged as "name=value".
struct FakeTarget : AdjustmentTarget {
    // These are the bar's starting values as the logic reads them; tests overwrite them before
    // Open to choose the case.
    std::uint8_t alpha = 255;
    std::uint32_t interval = 3000;
    std::int32_t rate = 150;
    std::int32_t index = 0;
    std::int32_t total = 100;
    // Each setter appends here, so a test sees how many writes an Open made and in which order.
    std::vector<std::string> writes;

    std::uint8_t Opacity() const override { return alpha; }
    void SetOpacity(std::uint8_t a) override {
        alpha = a;
        writes.push_back("opacity=" + std::to_string(a));
    }
    std::uint32_t PlayInterval() const override { return interval; }
    void SetPlayInterval(std::uint32_t ms) override {
        interval = ms;
        writes.push_back("interval=" + std::to_string(ms));
    }
    std::int32_t SpeechRate() override { return rate; }
    void SetSpeechRate(std::int32_t r) override {
        rate = r;
        writes.push_back("rate=" + std::to_string(r));
    }
    std::int32_t WordIndex() const override { return index; }
    void SetWordIndex(std::int32_t i) override {
        index = i;
        writes.push_back("index=" + std::to_string(i));
    }
    std::int32_t WordTotal() const override { return total; }
    // A negative count means the book has no marks, and the progress text then leaves out the
    // unknown-word part; 0 still shows it, as "未熟词0个".
    std::int32_t UnknownLeft() const override { return unknown; }
    std::int32_t unknown = -1;  // no marks
};

// A new strip: initial range and position, the handler wired to the slider;
// each handler run logs "position:value text".
class StripLogic : public ::testing::Test {
  protected:
    // ApplyPosition runs before ValueText is read, so each logged text is the one made from the
    // new position.
    StripLogic() {
        slider.onChange = [this](int p) {
            logic.ApplyPosition(p);
            changes.push_back(std::to_string(p) + ":" + logic.ValueText());
        };
    }
    FakeTarget target;
    FakeSlider slider;
    // Declared after target, so target is already built when the logic is constructed with it.
    AdjustmentStripLogic logic{target};
    std::vector<std::string> changes;
    using V = std::vector<std::string>;
};

// The slider already stands where alpha is, so Open moves nothing and no handler runs. The text
// stays the raw "100" set by Open instead of a percentage, and the two later moves are the only
// changes.
TEST_F(StripLogic, OpacityAtTheInitialPositionRunsNoHandler) {
    target.alpha = 100;
    logic.Open(AdjustmentMode::Opacity, slider);
    EXPECT_EQ(logic.NameCaption(), "透明度:");
    EXPECT_EQ(logic.ValueText(), "100");
    EXPECT_TRUE(target.writes.empty());
    slider.SetPosition(101);
    slider.SetPosition(255);
    EXPECT_EQ(changes, (V{"101:0.65%", "255:100%"}));
    EXPECT_EQ(target.alpha, 255);
}

// Trace: SetRange(1500, 10000) pushes the slider up from its start to 1500 and runs the handler,
// then SetPosition(3000) runs it again. The bar's interval is thus written twice, ending at its
// own value.
TEST_F(StripLogic, IntervalPassesThroughTheMinimumThenTheValue) {
    target.interval = 3000;
    logic.Open(AdjustmentMode::PlayInterval, slider);
    EXPECT_EQ(changes, (V{"1500:1.5秒", "3000:3秒"}));
    EXPECT_EQ(target.writes, (V{"interval=1500", "interval=3000"}));
    EXPECT_EQ(logic.NameCaption(), "播放间隔:");
    EXPECT_EQ(slider.minimum, 1500);
    EXPECT_EQ(slider.maximum, 10000);
}

// Trace: the first Open's handler runs with 3700 and gives the rounded 3.7. The second Open finds
// the slider already at 3700, so no handler runs and only Open's own text remains: 3700 ms cut
// down to whole seconds, shown as "3秒".
TEST_F(StripLogic, OpeningTextStaysWhenThePositionDoesNotMove) {
    target.interval = 3700;  // opening text truncates, value text rounds
    logic.Open(AdjustmentMode::PlayInterval, slider);
    EXPECT_EQ(logic.ValueText(), "3.7秒");
    changes.clear();
    logic.Open(AdjustmentMode::PlayInterval, slider);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(logic.ValueText(), "3秒");
}

// Trace: the slider stands at 3000 from the interval mode. The new range 100..255 clamps it to 255
// and runs the handler, then SetPosition(180) runs it again. 180 shows as (180 − 100) / 155 =
// 51.61%.
TEST_F(StripLogic, RetargetingToOpacityPassesThroughTheMaximum) {
    target.alpha = 180;
    logic.Open(AdjustmentMode::PlayInterval, slider);
    target.writes.clear();
    logic.Open(AdjustmentMode::Opacity, slider);
    EXPECT_EQ(target.writes, (V{"opacity=255", "opacity=180"}));
    EXPECT_EQ(slider.minimum, 100);
    EXPECT_EQ(slider.maximum, 255);
    EXPECT_EQ(logic.ValueText(), "51.61%");
}

// Trace: after the range's 1500, the value 60000 ms clamps to the maximum 10000. For speech, the
// new range first pulls the slider from 10000 down to its maximum 200; then rate 5 clamps to the
// minimum 30, which shows as 0%.
TEST_F(StripLogic, ValuesOutsideTheRangeGoToTheNearestBound) {
    target.interval = 60000;
    logic.Open(AdjustmentMode::PlayInterval, slider);
    EXPECT_EQ(target.writes, (V{"interval=1500", "interval=10000"}));
    target.rate = 5;
    target.writes.clear();
    logic.Open(AdjustmentMode::SpeechRate, slider);
    EXPECT_EQ(logic.NameCaption(), "发音速度:");
    EXPECT_EQ(target.writes, (V{"rate=200", "rate=30"}));
    EXPECT_EQ(logic.ValueText(), "0%");
}

// Index 0 lies below the progress range's minimum of 1, so the clamp writes 1 at once; after that,
// each slider position is written to the index as it stands.
TEST_F(StripLogic, ProgressFromIndexZeroWritesTheMinimum) {
    target.index = 0;
    target.total = 50;
    logic.Open(AdjustmentMode::Progress, slider);
    EXPECT_EQ(target.index, 1);
    EXPECT_EQ(logic.ValueText(), "1/50个");
    slider.SetPosition(50);
    EXPECT_EQ(target.index, 50);  // one past the last index
    EXPECT_EQ(logic.ValueText(), "50/50个");
}

// The unknown count is read each time the text is made, so a change on the target shows at the
// next move.
TEST_F(StripLogic, ProgressCountsTheUnknownWordsOfABookWithMarks) {
    target.index = 3;
    target.total = 50;
    target.unknown = 12;
    logic.Open(AdjustmentMode::Progress, slider);
    EXPECT_EQ(logic.ValueText(), "3/50个 未熟词12个");
    target.unknown = 0;
    slider.SetPosition(9);
    EXPECT_EQ(logic.ValueText(), "9/50个 未熟词0个");
}

// With a total of 0, the range collapses to 0..0 and the slider is disabled. Nothing is written,
// so the bar keeps index 7 while the text reads 0/0.
TEST_F(StripLogic, ProgressOfAnEmptyBookWritesNothing) {
    target.index = 7;
    target.total = 0;
    logic.Open(AdjustmentMode::Progress, slider);
    EXPECT_FALSE(slider.enabled);
    EXPECT_EQ(slider.minimum, 0);
    EXPECT_EQ(slider.maximum, 0);
    EXPECT_TRUE(target.writes.empty());
    EXPECT_EQ(target.index, 7);
    EXPECT_EQ(logic.ValueText(), "0/0个");
    // The next mode gets a working slider again.
    logic.Open(AdjustmentMode::Opacity, slider);
    EXPECT_TRUE(slider.enabled);
}

// Before any Open, a slider move writes nothing and the text stays at its initial "value".
TEST_F(StripLogic, InitialCaptionIgnoresTheSlider) {
    slider.SetPosition(200);
    EXPECT_TRUE(target.writes.empty());
    EXPECT_EQ(logic.ValueText(), "value");
}

// ---- play list -------------------------------------------------------------

TEST(PlayListRange, FillRanges) {
    // start and end are the bookmark's 1-based word numbers; first and last are the expected
    // 0-based indices, both inclusive.
    struct Case {
        bool enabled;
        std::int32_t start, end;
        std::size_t count;
        std::int32_t first, last;
    } cases[] = {
        {false, 0, 0, 3, 0, 2},                                  // whole book
        {true, 10, 20, 30, 9, 19},                               // bookmark range
        {true, 10, 10, 30, 0, 29},                               // start == end: whole book
        {true, 20, 10, 30, 0, 29},                               // start > end: whole book
        {false, 10, 20, 30, 0, 29},                              // range item unchecked
        {true, 0, 5, 30, 0, 4},                                  // start below 1
        {true, -3, 5, 30, 0, 4},    {true, 25, 99, 30, 24, 29},  // end beyond the book
        {true, 40, 50, 30, 39, 29},                              // start beyond the book: empty
        {false, 0, 0, 0, 0, -1},                                 // empty book
    };
    // Traced from the cases: 10..20 in a 30-word book gives indices 9..19. A start below 1 is
    // raised to 1, and an end beyond the book is cut to the last index, 29. A disabled, equal or
    // reversed range falls back to the whole book.
    for (const Case& c : cases) {
        const ListRange r = PlayListRange(c.enabled, c.start, c.end, c.count);
        EXPECT_EQ(r.first, c.first) << c.start << ".." << c.end;
        EXPECT_EQ(r.last, c.last) << c.start << ".." << c.end;
    }
    // A start beyond the book yields first 39 and last 29, and Count reports 0 for this reversed
    // pair rather than a negative number.
    EXPECT_EQ(PlayListRange(true, 40, 50, 30).Count(), 0);
}

// Each line is the 1-based word number, a colon and a space, the word, two spaces, then the
// meaning bytes unchanged. In range mode, Line(0) is word 2, and Index maps a line back to its
// book index.
TEST(PlayListLines, LinesOfABookAndOfARange) {
    const StringList words{"able", "bake", "cake"};
    const StringList meanings{"\xC4\xDC", "\xBA\xE6", "\xB5\xB0\xB8\xE2"};  // GBK
    const PlayListLines all(words, meanings, false, 0, 0);
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(all.Line(0), "1: able  \xC4\xDC");
    EXPECT_EQ(all.Line(2), "3: cake  \xB5\xB0\xB8\xE2");

    const PlayListLines range(words, meanings, true, 2, 3);
    ASSERT_EQ(range.Count(), 2);
    EXPECT_EQ(range.Line(0), "2: bake  \xBA\xE6");
    EXPECT_EQ(range.Index(1), 2);
}

// The mark is appended after two more spaces. JumpIndex reads only the number before the first
// colon, so a marked line still jumps like an unmarked one.
TEST(PlayListLines, KnownWordsEndWithAMarkAndStillJump) {
    KnownWords known;
    known.Mark("bake");
    PlayListLines lines({"able", "bake"}, {"x", "y"}, false, 0, 0);
    lines.SetMarks(known);
    EXPECT_EQ(lines.Line(0), "1: able  x");
    EXPECT_EQ(lines.Line(1), "2: bake  y  \xA1\xCC");  // √ in GBK
    EXPECT_TRUE(lines.Known(1));
    EXPECT_EQ(JumpIndex(lines.Line(1)), 0);
}

// The lines are copied at construction, so later changes to the caller's lists have no effect. A
// word without a meaning gets an empty meaning after the two spaces.
TEST(PlayListLines, KeepsItsCopyAndToleratesShortMeanings) {
    StringList words{"a", "b"};
    StringList meanings{"x"};
    const PlayListLines lines(words, meanings, false, 0, 0);
    words.assign({"other"});
    meanings.clear();
    EXPECT_EQ(lines.Line(0), "1: a  x");
    EXPECT_EQ(lines.Line(1), "2: b  ");
}

// Traced: "20: re:do" reads 20 from before the first colon and gives 18, while "1" gives -1. An
// empty number, a leading non-digit or a number beyond the 32-bit range gives nullopt.
TEST(PlayListJump, NumberBeforeTheFirstColonMinusTwo) {
    EXPECT_EQ(JumpIndex("1: able  x"), -1);
    EXPECT_EQ(JumpIndex("20: re:do  y"), 18);
    EXPECT_EQ(JumpIndex("100000: z  "), 99998);
    EXPECT_EQ(JumpIndex(""), std::nullopt);
    EXPECT_EQ(JumpIndex(": a"), std::nullopt);
    EXPECT_EQ(JumpIndex("x1: a"), std::nullopt);
    EXPECT_EQ(JumpIndex("99999999999: a"), std::nullopt);
}

// The book name's bytes are decoded from GBK and appended after the fixed prefix; an empty name
// leaves the prefix alone.
TEST(PlayListCaption, BookNameDecodedFromGbk) {
    EXPECT_EQ(PlayListCaption("gre"), "播放列表---gre");
    EXPECT_EQ(PlayListCaption("\xB4\xCA\xBB\xE3"), "播放列表---词汇");
    EXPECT_EQ(PlayListCaption(""), "播放列表---");
}

// ---- book chooser ----------------------------------------------------------

TEST(BookChooser, PreselectsOnlyAByteEqualName) {
    // Traced: "GRE" and "gre" each match their own entry, while a different case or a trailing
    // space gives -1. The count limits which entries are listed and searched: a count above the
    // list's size lists all three, and a negative count lists none.
    const StringList names{"cet4", "gre", "GRE"};
    EXPECT_EQ(FillBookChooser(names, 3, "GRE").selected, 2);
    EXPECT_EQ(FillBookChooser(names, 3, "gre").selected, 1);
    EXPECT_EQ(FillBookChooser(names, 3, "Gre").selected, -1);
    EXPECT_EQ(FillBookChooser(names, 3, "gre ").selected, -1);
    EXPECT_EQ(FillBookChooser(names, 3, "").selected, -1);
    EXPECT_EQ(FillBookChooser(names, 3, "cet4").names, names);
    EXPECT_EQ(FillBookChooser(names, 2, "GRE").selected, -1);  // only BookCount entries
    EXPECT_EQ(FillBookChooser(names, 9, "x").names.size(), 3u);
    EXPECT_TRUE(FillBookChooser(names, -1, "x").names.empty());
}

// A bar whose store holds "gre" (two words); every Book notification
// records the name and the words the player holds at that moment.
class ChooseBook : public ::testing::Test {
  protected:
    // Compared with the defaulted operator==, so a whole notification can be checked at once.
    struct Seen {
        std::string bookName;
        StringList words;
        bool operator==(const Seen&) const = default;
    };
    // The staged bar names cet4, with one old word at index 42, while the store's folder holds
    // only gre, with two words. Each notification therefore shows which of the two books has been
    // applied.
    ChooseBook() {
        dir.Write("gre.dst", "go[]x\r\nbe[]y\r\n");
        bar.dataPath = dir.Path();
        bar.store = std::make_unique<WordStore>(dir.Path());
        bar.state.bookName = "cet4";
        bar.state.words = {"old"};
        bar.state.wordIndex = 42;
        // Only Book changes are recorded, each with the name and words the bar holds when the
        // notification arrives.
        subscription = bar.Model().Subscribe([this](PlayerChange change) {
            if (change == PlayerChange::Book)
                seen.push_back({bar.State().bookName, bar.State().words});
        });
    }
    test::TempDir dir;
    test::FakeBar bar;
    // Declared after bar, so it is destroyed before bar and dir.
    Player::Subscription subscription;
    std::vector<Seen> seen;
};

// Trace: the trimmed "gre" is opened. The first notification still names cet4 but carries gre's
// two words, and the last names gre. Index 42 is kept and the play clock is enabled once.
TEST_F(ChooseBook, OpensTheTrimmedNameThenMakesItCurrentAndResumesPlay) {
    EXPECT_EQ(bar.Model().ChooseBook(" \tgre  "), "gre");
    // The book's lists are loaded while the old name is still current.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), (Seen{"cet4", {"go", "be"}}));
    EXPECT_EQ(seen.back(), (Seen{"gre", {"go", "be"}}));
    EXPECT_EQ(bar.State().bookName, "gre");
    EXPECT_EQ(bar.State().wordIndex, 42);
    EXPECT_TRUE(bar.Model().Playing());
    EXPECT_EQ(bar.clock.enabled, std::vector<bool>{true});

    // Empty text: the empty name is opened (no such book: the lists stay)
    // and made current; the running clock is not started again.
    seen.clear();
    // The empty choice is returned as given. The clock log still holds one entry, so resuming play
    // did not enable the clock a second time.
    EXPECT_EQ(bar.Model().ChooseBook(""), "");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), (Seen{"gre", {"go", "be"}}));
    EXPECT_EQ(bar.State().bookName, "");
    EXPECT_EQ(bar.State().words, (StringList{"go", "be"}));
    EXPECT_EQ(bar.clock.enabled, std::vector<bool>{true});
}

}  // namespace
}  // namespace wl
