#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/BarLogic.h"

namespace wl {
namespace {

BarLabels Labels(int wordWidth, int ybWidth, int commWidth, bool ybVisible = true) {
    BarLabels l;
    l.word = {kWordLeft, wordWidth, true};
    l.open = {95, 7, ybVisible};
    l.phonetic = {104, ybWidth, ybVisible};
    l.close = {127, 7, ybVisible};
    l.meaning = {175, commWidth, true};
    l.phoneticEmpty = ybWidth == 0;
    l.meaningEmpty = commWidth == 0;
    return l;
}

TEST(LayoutBarLabels, WithPhoneticPlacesBracketsPhoneticAndMeaning) {
    BarLabels l = Labels(50, 40, 160, /*ybVisible=*/false);
    const int w = LayoutBarLabels(l);
    EXPECT_TRUE(l.open.visible && l.phonetic.visible && l.close.visible);
    EXPECT_EQ(l.open.left, 40 + 50 + 10);
    EXPECT_EQ(l.phonetic.left, l.open.left + 10);
    EXPECT_EQ(l.close.left, l.phonetic.left + 40 + 5);
    EXPECT_EQ(l.meaning.left, l.close.left + 15);
    EXPECT_EQ(w, l.meaning.left + 160 + 15);  // 345, wider than the design
}

TEST(LayoutBarLabels, WithoutPhoneticHidesBracketsAndFollowsTheWord) {
    BarLabels l = Labels(50, 0, 30);
    EXPECT_EQ(LayoutBarLabels(l), kPanelWidth);  // 40+50+10+30+15 = 145
    EXPECT_FALSE(l.open.visible || l.phonetic.visible || l.close.visible);
    EXPECT_EQ(l.meaning.left, 100);
}

TEST(LayoutBarLabels, EmptyMeaningTakesTheWordsPlaceAndWidth) {
    // Delayed meaning pending, no phonetic: width is max(261, 40 + word + 15).
    for (const int wordWidth : {0, 100, 206, 207, 400}) {
        BarLabels l = Labels(wordWidth, 0, 0);
        const int w = LayoutBarLabels(l);
        EXPECT_EQ(l.meaning.left, kWordLeft);
        EXPECT_EQ(l.meaning.width, wordWidth);
        EXPECT_EQ(w, std::max(kPanelWidth, kWordLeft + wordWidth + 15)) << wordWidth;
    }
}

TEST(LayoutBarLabels, WidthIsAtLeastTheDesignWidthAndExactAbove) {
    // The meaning's right edge + 15, but never below 261.
    for (const auto& [commWidth, barWidth] : {std::pair{145, 261}, {146, 261}, {147, 262}}) {
        BarLabels l = Labels(50, 0, commWidth);  // meaning at 100
        EXPECT_EQ(LayoutBarLabels(l), barWidth) << commWidth;
    }
}

TEST(BarStartLeft, TruncatesTowardZero) {
    EXPECT_EQ(BarStartLeft(1024, 261), 354);
    EXPECT_EQ(BarStartLeft(800, 261), 242);
    EXPECT_EQ(BarStartLeft(299, 261), -8);  // numerator -17
    EXPECT_EQ(BarStartLeft(314, 261), -1);
}

TEST(FitBarToScreen, MovesLeftJustEnoughAndCutsTheMeaningOfAnOverwideBar) {
    struct Case {
        int left, width, meaning, screenLeft, screenWidth;
        BarFit expect;
    };
    const Case cases[] = {
        {354, 729, 500, 0, 1024, {295, 729, 500}},         // 1083 > 1024: 59 to the left
        {295, 729, 500, 0, 1024, {295, 729, 500}},         // ends on the edge: stays
        {354, 261, 0, 0, 1024, {354, 261, 0}},             // fits
        {0, 1024, 800, 0, 1024, {0, 1024, 800}},           // exactly as wide as the screen
        {354, 1100, 900, 0, 1024, {0, 1024, 824}},         // wider: at the left edge, meaning cut
        {1500, 729, 500, 1024, 1280, {1500, 729, 500}},    // a second screen, fits
        {1800, 729, 500, 1024, 1280, {1575, 729, 500}},    // its right edge is 2304
        {1200, 1400, 300, 1024, 1280, {1024, 1280, 180}},  // wider than the second screen
        {100, 1000, 50, 0, 800, {0, 800, 0}},              // the cut never goes below 0
        {-40, 300, 100, 0, 1024, {-40, 300, 100}},         // left of the screen: left alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitBarToScreen(c.left, c.width, c.meaning, c.screenLeft, c.screenWidth), c.expect)
            << c.left << " " << c.width << " on " << c.screenLeft << "+" << c.screenWidth;
}

TEST(DragBarTo, SnapsToLeftAndTopWithinTwentyPixels) {
    struct Case {
        Point bar, pointer, drag, expect;
    };
    const Case cases[] = {
        {{100, 100}, {10, 5}, {10, 5}, {100, 100}},       // no movement
        {{100, 100}, {-71, 5}, {10, 5}, {19 - 19, 100}},  // left 19 -> 0
        {{100, 100}, {-70, 5}, {10, 5}, {20, 100}},       // left 20 stays
        {{100, 100}, {10, -200}, {10, 5}, {100, 0}},      // above the screen -> 0
        {{100, 300}, {10, -175}, {10, 5}, {100, 120}},   {{5, 5}, {-100, -100}, {0, 0}, {0, 0}},
        {{900, 0}, {500, 0}, {0, 0}, {1400, 0}},  // no snap at the right edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragBarTo(c.bar, c.pointer, c.drag), c.expect)
            << c.bar.x << "," << c.bar.y << " " << c.pointer.x << "," << c.pointer.y;
}

// A run of words and drags on a 1024 pixels wide screen (a second one to
// its right from 1024): after each the bar is drawn at shown and its home
// is home.
TEST(BarPlacement, KeepsHomeAcrossLongAndShortWordsUntilADragMovesIt) {
    struct Event {
        enum { Word, Drag, Move } kind;
        int width = 0;            // Word: the laid-out width; the meaning is width - 100
        Point pointer{}, drag{};  // Drag (icon coordinates); Move: pointer is the place
        int screenLeft = 0, screenWidth = 1024;
        Point home, shown;
        int meaning = 0;  // Word: the meaning width it is drawn with
    };
    const std::vector<Event> run = {
        {Event::Move, 0, {354, 0}, {}, 0, 1024, {354, 0}, {354, 0}},
        {Event::Word, 261, {}, {}, 0, 1024, {354, 0}, {354, 0}, 161},
        {Event::Word, 729, {}, {}, 0, 1024, {354, 0}, {295, 0}, 629},  // shifted to fit
        {Event::Word, 261, {}, {}, 0, 1024, {354, 0}, {354, 0}, 161},  // at home again
        {Event::Word, 670, {}, {}, 0, 1024, {354, 0}, {354, 0}, 570},  // ends on the edge
        {Event::Word, 1100, {}, {}, 0, 1024, {354, 0}, {0, 0}, 924},   // wider: cut
        {Event::Word, 300, {}, {}, 0, 1024, {354, 0}, {354, 0}, 200},
        // Shifted, then dragged 10 right: the drag starts where it is drawn
        // and lands at the new home.
        {Event::Word, 800, {}, {}, 0, 1024, {354, 0}, {224, 0}, 700},
        {Event::Drag, 0, {15, 5}, {5, 5}, 0, 1024, {234, 0}, {234, 0}},
        {Event::Word, 261, {}, {}, 0, 1024, {234, 0}, {234, 0}, 161},
        {Event::Word, 800, {}, {}, 0, 1024, {234, 0}, {224, 0}, 700},
        {Event::Word, 790, {}, {}, 0, 1024, {234, 0}, {234, 0}, 690},
        // Near the left and top edges a drag snaps to them.
        {Event::Drag, 0, {-220, 30}, {5, 5}, 0, 1024, {0, 25}, {0, 25}},
        {Event::Word, 1024, {}, {}, 0, 1024, {0, 25}, {0, 25}, 924},
        // On the second screen: shifted against its right edge 2048 + 256.
        {Event::Move, 0, {2000, 0}, {}, 1024, 1280, {2000, 0}, {2000, 0}},
        {Event::Word, 400, {}, {}, 1024, 1280, {2000, 0}, {1904, 0}, 300},
        {Event::Word, 261, {}, {}, 1024, 1280, {2000, 0}, {2000, 0}, 161},
        // No screen known: drawn at home, nothing cut.
        {Event::Word, 5000, {}, {}, 0, 0, {2000, 0}, {2000, 0}, 4900},
    };
    BarPlacement place;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const Event& e = run[i];
        switch (e.kind) {
            case Event::Word: {
                const BarFit fit = place.Fit(e.width, e.width - 100, e.screenLeft, e.screenWidth);
                EXPECT_EQ(fit.left, e.shown.x) << "step " << i;
                EXPECT_EQ(fit.meaningWidth, e.meaning) << "step " << i;
                break;
            }
            case Event::Drag:
                EXPECT_EQ(place.Drag(e.pointer, e.drag), e.home) << "step " << i;
                break;
            case Event::Move:
                place.MoveTo(e.pointer);
                break;
        }
        EXPECT_EQ(place.Home(), e.home) << "step " << i;
        EXPECT_EQ(place.Shown(), e.shown) << "step " << i;
    }
}

TEST(BarHint, ShowsNameAndZeroBasedIndex) {
    EXPECT_EQ(BarHint("gre", 57), "gre 第57个单词");
    EXPECT_EQ(BarHint("", -1), " 第-1个单词");
}

TEST(MailtoUrl, EncodesSubjectAndBodySoNothingIsLost) {
    EXPECT_EQ(MailtoUrl("bugs@wordlark.org", "松", "a & b=c #1\r\n100%"),
              "mailto:bugs@wordlark.org?subject=%E6%9D%BE&body=a%20%26%20b%3Dc%20%231%0D%0A100%25");
    EXPECT_EQ(PercentEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(PercentEncode(std::string("\0\xff", 2)), "%00%FF");
}

}  // namespace
}  // namespace wl
