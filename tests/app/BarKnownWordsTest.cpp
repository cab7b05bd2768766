// Known words on the word bar: "标记为熟词" and its shortcut, "跳过熟词"
// kept across runs, the hint's count and a book whose words are all known.
#include <QAction>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QTest>
#include <filesystem>

#include "BarFixture.h"
#include "app/BarMenu.h"
#include "base/Gbk.h"
#include "player/KnownWords.h"

namespace wl {
namespace {

using BarKnownWords = BarFixture;

TEST_F(BarKnownWords, MarkingSkippingAndTheSwitchAcrossRuns) {
    WriteBook("gre", NumberedBook(4));
    BarWindow& bar = Start();
    const BarMenu& m = bar.CommandMenu();
    EXPECT_FALSE(m.SkipKnownAction()->isChecked());
    EXPECT_EQ(m.MarkKnownAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));

    // Before the first step the bar shows its design captions: no word to mark.
    m.MarkKnownAction()->trigger();
    EXPECT_FALSE(std::filesystem::exists(data_ + "/known"));

    bar.PlayNextWord();  // w2
    bar.show();
    bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    QTest::keySequence(&bar, QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(ReadData("known/gre.known"), "w2\r\n");
    EXPECT_EQ(bar.Panel()->toolTip().toStdString(), "gre 第2个单词 未熟词3个");

    // Switch off: played as ever.
    bar.Model().SetWordIndex(1);
    bar.PlayNextWord();
    EXPECT_EQ(GbkToUtf8(bar.WordCaption()), "w2");

    m.SkipKnownAction()->trigger();
    EXPECT_TRUE(m.SkipKnownAction()->isChecked());
    bar.Model().SetWordIndex(1);
    bar.PlayNextWord();
    EXPECT_EQ(GbkToUtf8(bar.WordCaption()), "w3");
    EXPECT_EQ(voice_.spoken.back(), "w3");

    bar.Exit();
    EXPECT_NE(ReadData("config.ini").find("SkipKnown=-1\r\n"), std::string::npos);
    Restart();
    EXPECT_TRUE(bar_->CommandMenu().SkipKnownAction()->isChecked());
    EXPECT_TRUE(bar_->Model().State().knownWords.Contains("w2"));
    EXPECT_EQ(bar_->Model().State().unknownLeft, 3);
}

TEST_F(BarKnownWords, ABookOfOnlyKnownWordsShowsThatAndSpeaksNothing) {
    WriteBook("gre", NumberedBook(3));
    std::filesystem::create_directory(data_ + "/known");
    WriteData("known/gre.known", "w0\r\nw1\r\nw2\r\n");
    WriteData("config.ini", "[DictDB]\r\nSkipKnown=1\r\nPlayMode=1\r\n");
    BarWindow& bar = Start();
    const std::size_t spoken = voice_.spoken.size();
    const std::size_t echoed = echoes_.size();
    for (int i = 0; i < 3; ++i) bar.PlayNextWord();
    EXPECT_TRUE(bar.WordCaption().empty());
    EXPECT_EQ(GbkToUtf8(bar.MeaningCaption()), kAllKnownText);
    EXPECT_FALSE(bar.PhoneticLabel()->isVisible());
    EXPECT_EQ(voice_.spoken.size(), spoken);
    EXPECT_EQ(echoes_.size(), echoed);
    EXPECT_EQ(bar.Panel()->toolTip().toStdString(),
              "gre 第" + std::to_string(bar.Model().State().wordIndex) + "个单词 未熟词0个");
    EXPECT_TRUE(bar.PlayTimerRunning());  // a word unmarked later plays again

    // A value that is no switch leaves it off.
    WriteData("config.ini", "[DictDB]\r\nSkipKnown=maybe\r\n");
    Restart();
    EXPECT_FALSE(bar_->CommandMenu().SkipKnownAction()->isChecked());
    EXPECT_TRUE(dialogs_.boxes.empty());
}

}  // namespace
}  // namespace wl
