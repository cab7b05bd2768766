// The word bar in process: start-up and exit, playing, layout, dragging, and
// screen capture as start-up and the end of the run drive it.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTest>
#include <filesystem>
#include <utility>

#include "BarFixture.h"
#include "app/AboutDialog.h"
#include "app/BarMenu.h"
#include "app/ErrorReportDialog.h"
#include "app/TrayIcon.h"
#include "base/Gbk.h"
#include "capture/CaptureService.h"
#include "robustness/RobustSupport.h"
#include "speech/SpeechClient.h"
#include "support/TempDir.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

// UTF-8 std::string, so label texts compare with UTF-8 literals.
std::string Utf8(const QString& s) { return s.toStdString(); }

using StartUp = BarFixture;

// With no config.ini every setting takes its default: book gre, index 1, 3000 ms interval, opacity
// 175, speech rate 150, kept on top, tray icon present.
TEST_F(StartUp, WithoutSettingsStartsWithDefaultsAndPlaysFromWordTwo) {
    WriteBook("gre", NumberedBook(5));
    BarWindow& bar = Start();
    EXPECT_TRUE(dialogs_.boxes.empty());
    const BarState& s = bar.Model().State();
    EXPECT_EQ(s.bookName, "gre");
    EXPECT_EQ(s.wordIndex, 1);
    EXPECT_EQ(s.playMode, 0);
    EXPECT_EQ(s.repeatCount, 0);
    EXPECT_EQ(s.dataPath, data_);
    EXPECT_EQ(bar.Model().Interval(), 3000U);
    EXPECT_TRUE(bar.PlayTimerRunning());
    EXPECT_EQ(bar.Model().Opacity(), 175);
    EXPECT_EQ(voice_.speed, 150);
    EXPECT_TRUE(bar.CommandMenu().AlwaysOnTopAction()->isChecked());
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(bar.CommandMenu().DelayMeaningAction()->isChecked());
    EXPECT_FALSE(bar.CommandMenu().RandomAction()->isChecked());
    EXPECT_TRUE(bar.HasTrayIcon());
    // The start position comes from the screen width and the 261-pixel design width; on a
    // 1024-pixel screen BarStartLeft gives 354.
    EXPECT_EQ(bar.x(), BarStartLeft(bar.screen()->geometry().width(), 261));
    EXPECT_EQ(bar.y(), 0);
    EXPECT_EQ(bar.height(), 26);

    // One step moves the index from 1 to 2, so w2 is shown and the hint counts from that index.
    bar.PlayNextWord();
    EXPECT_EQ(s.wordIndex, 2);
    EXPECT_EQ(GbkToUtf8(bar.WordCaption()), "w2");
    EXPECT_EQ(Utf8(bar.WordLabel()->text()), "w2");
    EXPECT_EQ(Utf8(bar.PhoneticLabel()->text()), "æbə");  // code 9b2 -> AbE -> IPA
    EXPECT_EQ(Utf8(bar.MeaningLabel()->text()), "意思2");
    EXPECT_EQ(Utf8(bar.Panel()->toolTip()), "gre 第2个单词");
    ASSERT_EQ(echoes_.size(), 1U);
    // The echo is GBK and holds the word, ten spaces and the meaning; it is converted before
    // comparing.
    EXPECT_EQ(GbkToUtf8(echoes_[0]), "w2          意思2");
    // Only the word is spoken, never the meaning.
    EXPECT_EQ(voice_.spoken, std::vector<std::string>{"w2"});
}

// The tray icon carries the command menu (trays that export menus need it)
// and a click, single or double, asks to bring the bar to the front.
TEST_F(StartUp, TrayIconCarriesTheCommandMenuAndAClickActivates) {
    WriteBook("gre", NumberedBook(3));
    BarWindow& bar = Start();
    auto* system = bar.findChild<QSystemTrayIcon*>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->contextMenu(), bar.CommandMenu().Menu());

    struct Case {
        QMenu* menu;
        QSystemTrayIcon::ActivationReason reason;
        int activations;
        int contextRequests;
    };
    // Cases with and without a menu. Trigger and DoubleClick ask for activation in both. Context
    // asks for the menu only when there is none. MiddleClick asks for nothing.
    QMenu menu;
    const Case cases[] = {
        {&menu, QSystemTrayIcon::Trigger, 1, 0},   {&menu, QSystemTrayIcon::DoubleClick, 1, 0},
        {&menu, QSystemTrayIcon::Context, 0, 0},   {&menu, QSystemTrayIcon::MiddleClick, 0, 0},
        {nullptr, QSystemTrayIcon::Context, 0, 1}, {nullptr, QSystemTrayIcon::Trigger, 1, 0},
    };
    for (const Case& c : cases) {
        // A new TrayIcon for each case keeps the two counters independent of earlier cases.
        TrayIcon tray(QIcon(), c.menu, nullptr);
        int activations = 0, contextRequests = 0;
        QObject::connect(&tray, &TrayIcon::ActivationRequested, [&] { ++activations; });
        QObject::connect(&tray, &TrayIcon::ContextMenuRequested, [&] { ++contextRequests; });
        // The signal is emitted directly, as the system icon emits it on a click.
        emit tray.SystemIcon()->activated(c.reason);
        EXPECT_EQ(activations, c.activations) << c.reason;
        EXPECT_EQ(contextRequests, c.contextRequests) << c.reason;
    }
}

// The settings name a book that does not exist. Start-up shows one information box, leaves the
// timer stopped and keeps the design captions. PlaySpeed, read before that, still sets the
// interval.
TEST_F(StartUp, WithoutUsableBookShowsDesignAndStopsEarly) {
    WriteBook("gre", NumberedBook(3));
    WriteData("config.ini", "[DictDB]\r\nDBName=nosuchbook\r\nPlaySpeed=1000\r\n");
    WriteData("wordlark.bm", "gre/1-2\r\n");
    BarWindow& bar = Start();
    ASSERT_EQ(dialogs_.boxes.size(), 1U);
    EXPECT_EQ(dialogs_.boxes[0].text, "请选择有效字典!");
    EXPECT_EQ(dialogs_.boxes[0].caption, "提示");
    EXPECT_EQ(dialogs_.boxes[0].icon, MsgIcon::Information);
    EXPECT_FALSE(bar.PlayTimerRunning());
    EXPECT_EQ(bar.Model().Interval(), 1000U);
    EXPECT_FALSE(bar.CommandMenu().AlwaysOnTopAction()->isChecked());
    EXPECT_FALSE(bar.HasTrayIcon());
    // The bookmark file names gre, yet the submenu holds only its two commands and a separator.
    EXPECT_EQ(bar.CommandMenu().BookmarkSubmenu()->actions().size(), 3);
    EXPECT_EQ(Utf8(bar.WordLabel()->text()), "I love word!");
    EXPECT_EQ(Utf8(bar.MeaningLabel()->text()), "飞羽词卡");
    EXPECT_TRUE(bar.PhoneticLabel()->isHidden());
    EXPECT_TRUE(bar.OpenBracketLabel()->isHidden());
    // Unlike a missing data folder, an unusable book still leaves a store.
    EXPECT_NE(bar.Model().Store(), nullptr);

    // The pause item starts the stopped timer; a step on the empty lists
    // shows nothing.
    bar.CommandMenu().PauseAction()->trigger();
    // On a stopped timer, the pause item starts it and leaves itself unchecked.
    EXPECT_TRUE(bar.PlayTimerRunning());
    EXPECT_FALSE(bar.CommandMenu().PauseAction()->isChecked());
    bar.PlayNextWord();
    EXPECT_EQ(Utf8(bar.WordLabel()->text()), "I love word!");
    // A step over the empty lists changes no caption and opens no error dialog.
    EXPECT_EQ(bar.ErrorDialog(), nullptr);
}

// The data folder does not exist: the error is recorded and shown, no store is made, and the
// settings keep their defaults.
TEST_F(StartUp, MissingDataFolderReportsTheErrorAndLeavesNoStore) {
    BarWindow& bar = Start(data_ + "/missing");
    EXPECT_NE(bar.ErrorDialog(), nullptr);
    EXPECT_FALSE(bar.Model().State().lastError.empty());
    EXPECT_EQ(bar.Model().Store(), nullptr);
    EXPECT_EQ(bar.Model().Opacity(), 175);  // settings took their defaults
    EXPECT_FALSE(bar.PlayTimerRunning());

    // Later users cope with the missing store.
    bar.Model().OpenBook("gre");
    EXPECT_TRUE(bar.Model().State().words.empty());
    // lastError is set to empty first, so a non-empty value afterwards comes from the bookmark
    // step alone.
    bar.Model().RecordError("");
    bar.CommandMenu().AddBookmarkAction()->trigger();  // the bookmark file cannot be written
    EXPECT_FALSE(bar.Model().State().lastError.empty());
    EXPECT_EQ(bar.CommandMenu().BookmarkSubmenu()->actions().size(), 3);

    // The settings cannot be saved either: reported in a box, and the run ends.
    bar.Model().RecordError("");
    dialogs_.boxes.clear();
    // Exit tries to save config.ini into the missing folder. The one box names that path, the run
    // still ends once, and the folder is not created.
    bar.CommandMenu().ExitAction()->trigger();
    EXPECT_TRUE(bar.Model().State().lastError.empty());
    ASSERT_EQ(dialogs_.boxes.size(), 1U);
    EXPECT_NE(dialogs_.boxes[0].text.find(data_ + "/missing/config.ini"), std::string::npos);
    EXPECT_EQ(runsEnded_, 1);
    EXPECT_FALSE(std::filesystem::exists(data_ + "/missing"));
}

// A portable folder that turned read-only (a copy on a read-only medium, a
// locked folder): "退  出" says once which file could not be saved and why,
// ends the run, and the old settings file stays whole.
TEST_F(StartUp, ExitOnAReadOnlyDataFolderReportsOnceAndEnds) {
    std::unique_ptr<robust::TmpfsMount> mount;
    // Permission bits do not stop root from writing, so as root the data folder becomes a 1 MiB
    // tmpfs that is later remounted read-only.
    if (::geteuid() == 0) {
        mount = std::make_unique<robust::TmpfsMount>(data_, 1024 * 1024);
        if (!mount->Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    }
    WriteBook("gre", NumberedBook(5));
    const std::string old = "[DictDB]\r\nDBName=gre\r\nDBIndex=3\r\nAlpha=200\r\n";
    WriteData("config.ini", old);
    BarWindow& bar = Start();
    bar.PlayNextWord();
    bar.Model().SetOpacity(90);
    if (mount) {
        if (!mount->MakeReadOnly()) GTEST_SKIP() << "cannot remount read-only";
    } else {
        // Otherwise, taking away the folder's owner write bit stops files from being created or
        // renamed in it.
        std::filesystem::permissions(data_, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }
    bar.CommandMenu().ExitAction()->trigger();
    // The write bit comes back before the checks, so the temporary folder can be removed when the
    // test ends.
    if (!mount)
        std::filesystem::permissions(data_, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);

    ASSERT_EQ(dialogs_.boxes.size(), 1U) << dialogs_.boxes.size();
    EXPECT_EQ(dialogs_.boxes[0].icon, MsgIcon::Warning);
    const std::string& text = dialogs_.boxes[0].text;
    EXPECT_NE(text.find(data_ + "/config.ini"), std::string::npos) << text;
    // The tmpfs way fails with the read-only file system message and the permission way with
    // permission denied; either must appear.
    EXPECT_TRUE(text.find("Read-only file system") != std::string::npos ||
                text.find("Permission denied") != std::string::npos)
        << text;
    EXPECT_EQ(runsEnded_, 1);
    EXPECT_EQ(bar.ErrorDialog(), nullptr);
    // Speech is released even though saving failed.
    EXPECT_EQ(bar.Model().Speech(), nullptr);
    EXPECT_EQ(ReadData("config.ini"), old);
    // Only gre.dst and config.ini remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data_),
                            std::filesystem::directory_iterator()),
              2);  // no temporary file left behind
}

// Installed: the books come from the shipped folder, the settings go to a
// file of their own folder, made at the first save; nothing is written
// beside the shipped books.
TEST_F(StartUp, InstalledFoldersReadShippedBooksAndSaveSettingsApart) {
    // gre lies in the shipped folder and mine in the learner's folder, which Start gets as its
    // data path. The settings file goes in a third folder that does not exist yet.
    WriteBook("gre", NumberedBook(4));
    shipped_ = data_;
    configFile_ = dir_.path().toStdString() + "/config/wordlark/config.ini";
    const std::string learner = dir_.path().toStdString() + "/learner";
    ASSERT_TRUE(std::filesystem::create_directory(learner));
    test::WriteBytes(learner + "/mine.dst", Utf8ToGbk("mine[ma2n]我的\r\n"));

    BarWindow& bar = Start(learner);
    EXPECT_EQ(bar.Model().State().words.size(), 4U);
    // The catalogue joins both folders in sorted order.
    EXPECT_EQ(bar.Model().Store()->BookNames(), (StringList{"gre", "mine"}));
    // Bookmarks belong to the learner's folder, not the shipped one.
    EXPECT_EQ(bar.Model().BookmarkPath(), learner + "/wordlark.bm");
    bar.Model().ChooseBook("mine");
    EXPECT_EQ(bar.Model().State().words, StringList{"mine"});
    bar.CommandMenu().ExitAction()->trigger();
    EXPECT_EQ(runsEnded_, 1);
    EXPECT_TRUE(dialogs_.boxes.empty());
    // Keys are read without regard to case (lowercase keys work in SettingsValuesAreRead), so the
    // "DbName" written here is read back like "DBName".
    EXPECT_NE(test::ReadBytes(configFile_).find("DbName=mine\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data_ + "/config.ini"));

    Restart();  // the next start reads the settings file where it was saved
    // Restart uses the same configFile_, so the saved book is found again.
    EXPECT_EQ(bar_->Model().State().bookName, "mine");
}

// SlowComm=maybe fails. PlaySpeed and Alpha, read before it, stay applied: 1234 ms, and Alpha=300
// becomes 44, the low byte of 300 (300 − 256).
TEST_F(StartUp, BadDelayMeaningValueStopsAfterTheEarlierSettings) {
    WriteBook("gre", NumberedBook(3));
    WriteData("config.ini",
              "[DictDB]\r\nPlaySpeed=1234\r\nAlpha=300\r\nPlayMode=1\r\n"
              "SlowComm=maybe\r\n");
    BarWindow& bar = Start();
    EXPECT_NE(bar.ErrorDialog(), nullptr);
    EXPECT_NE(bar.Model().State().lastError.find("maybe"), std::string::npos);
    EXPECT_EQ(bar.Model().Interval(), 1234U);
    EXPECT_EQ(bar.Model().Opacity(), 44);
    EXPECT_FALSE(bar.CommandMenu().DelayMeaningAction()->isChecked());
    // Random order is set after the delayed-meaning switch is read.
    EXPECT_FALSE(bar.CommandMenu().RandomAction()->isChecked());
    // The failed read ends start-up before any store is made, and the timer never starts.
    EXPECT_EQ(bar.Model().Store(), nullptr);
    EXPECT_FALSE(bar.PlayTimerRunning());
}

TEST_F(StartUp, SettingsValuesAreRead) {
    WriteBook("gre", NumberedBook(3));
    struct Case {
        std::string ini;
        int opacity;
        bool delayMeaning;
        bool random;
    };
    // Alpha keeps its low byte: -1 gives 255, "$10" is hex 16, and 0x1FF (511) gives 255. "abc"
    // falls back to 175 with no error. TRUE and -1 switch delayed meaning on, false and 0 leave it
    // off. PlayMode 1 means random, 2 does not.
    const Case cases[] = {
        {"alpha=-1\r\nslowcomm=TRUE\r\nplaymode=1", 255, true, true},
        {"Alpha=$10\r\nSlowComm=-1\r\nPlayMode=2", 16, true, false},
        {"Alpha=0x1FF\r\nSlowComm=false", 255, false, false},
        {"Alpha=abc\r\nSlowComm=0", 175, false, false},
    };
    for (const Case& c : cases) {
        // Section and keys are written in lowercase, so each case also checks that reading ignores
        // case.
        WriteData("config.ini", "[dictdb]\r\n" + c.ini + "\r\n");
        // Each Start replaces the bar from the previous case.
        BarWindow& bar = Start();
        EXPECT_EQ(bar.Model().Opacity(), c.opacity) << c.ini;
        EXPECT_EQ(bar.CommandMenu().DelayMeaningAction()->isChecked(), c.delayMeaning) << c.ini;
        EXPECT_EQ(bar.CommandMenu().RandomAction()->isChecked(), c.random) << c.ini;
        EXPECT_EQ(bar.ErrorDialog(), nullptr) << c.ini;
    }
}

TEST_F(StartUp, WithoutSoundDeviceTheBarPlaysSilentlyAndMuteComplains) {
    WriteBook("gre", NumberedBook(3));
    audioDevices_ = 0;
    BarWindow& bar = Start();
    // Two boxes appear in order, the first for the missing sound device and the second for the
    // speech engine that could not be created.
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"没有检测到声卡,朗读功能不能启动！", "语间引擎创建失败!"}));
    // The first is a plain message under the program's title.
    EXPECT_EQ(dialogs_.boxes[0].caption, BarWindow::kAppTitle);
    EXPECT_EQ(dialogs_.boxes[0].icon, MsgIcon::NoIcon);
    EXPECT_EQ(dialogs_.boxes[1].caption, "提示");
    EXPECT_EQ(dialogs_.boxes[1].icon, MsgIcon::Warning);
    EXPECT_EQ(bar.Model().Speech(), nullptr);
    bar.PlayNextWord();
    bar.SpeakShownWord();
    // Without a speech client neither a step nor a click speaks.
    EXPECT_TRUE(voice_.spoken.empty());

    dialogs_.boxes.clear();
    // Each press of mute without a speech engine shows the same information box and leaves the
    // mark off.
    bar.CommandMenu().MuteAction()->trigger();
    bar.CommandMenu().MuteAction()->trigger();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"语音引擎不存在，无法设置！",
                                                    "语音引擎不存在，无法设置！"}));
    EXPECT_EQ(dialogs_.boxes[0].icon, MsgIcon::Information);
    EXPECT_FALSE(bar.CommandMenu().MuteAction()->isChecked());
}

TEST_F(StartUp, ExitWritesEveryKeyAndTheNextStartResumes) {
    WriteBook("gre", NumberedBook(10));
    // A comment and a foreign section must survive the save.
    WriteData("config.ini", "; mine\r\n[Other]\r\nkeep=1\r\n");
    BarWindow& bar = Start();
    bar.PlayNextWord();  // index 2
    bar.CommandMenu().DelayMeaningAction()->trigger();
    bar.CommandMenu().RandomAction()->trigger();
    bar.Model().SetInterval(1500);
    bar.Model().SetOpacity(99);
    bar.Model().SetRepeatCount(2);
    // The rate is set on the fake server, so the saved PlaySpeakSpeed of 120 must come from the
    // server at exit.
    voice_.speed = 120;
    EXPECT_EQ(runsEnded_, 0);
    bar.CommandMenu().ExitAction()->trigger();
    EXPECT_EQ(bar.ErrorDialog(), nullptr);
    EXPECT_EQ(runsEnded_, 1);
    EXPECT_EQ(bar.Model().Speech(), nullptr);  // released

    const std::string ini = ReadData("config.ini");
    // One step from index 1 gives DBIndex=2. The switched-on delayed meaning is saved as -1, and
    // random order as PlayMode=1.
    for (const char* line : {"DbName=gre\r\n", "DBIndex=2\r\n", "PlayMode=1\r\n",
                             "PlaySpeed=1500\r\n", "ReplayCount=2\r\n", "Alpha=99\r\n",
                             "PlaySpeakSpeed=120\r\n", "SlowComm=-1\r\n", "keep=1\r\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;

    Restart();
    EXPECT_EQ(bar_->Model().State().wordIndex, 2);
    EXPECT_EQ(bar_->Model().State().repeatCount, 2);
    EXPECT_EQ(bar_->Model().Interval(), 1500U);
    EXPECT_EQ(bar_->Model().Opacity(), 99);
    EXPECT_EQ(voice_.speed, 120);
    EXPECT_TRUE(bar_->CommandMenu().DelayMeaningAction()->isChecked());
    EXPECT_TRUE(bar_->CommandMenu().RandomAction()->isChecked());
}

// With no speech server, exit writes back the rate read at start, 77, instead of a server's rate;
// delayed meaning off is written as 0.
TEST_F(StartUp, ExitWithoutSpeechKeepsTheSavedRate) {
    WriteBook("gre", NumberedBook(3));
    WriteData("config.ini", "[DictDB]\r\nPlaySpeakSpeed=77\r\n");
    audioDevices_ = 0;
    BarWindow& bar = Start();
    bar.Exit();
    const std::string ini = ReadData("config.ini");
    EXPECT_NE(ini.find("PlaySpeakSpeed=77"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SlowComm=0"), std::string::npos) << ini;
}

// ---------------------------------------------------------------- playing

using Playing = BarFixture;

TEST_F(Playing, PauseDelayedMeaningAndRandom) {
    WriteBook("gre", NumberedBook(6));
    BarWindow& bar = Start();

    // Pause stops the play timer and a second press starts it again.
    bar.CommandMenu().PauseAction()->trigger();
    EXPECT_TRUE(bar.CommandMenu().PauseAction()->isChecked());
    EXPECT_FALSE(bar.PlayTimerRunning());
    bar.CommandMenu().PauseAction()->trigger();
    EXPECT_FALSE(bar.CommandMenu().PauseAction()->isChecked());
    EXPECT_TRUE(bar.PlayTimerRunning());

    // Delayed meaning: empty at the step, half the interval later the meaning.
    bar.CommandMenu().DelayMeaningAction()->trigger();
    EXPECT_TRUE(bar.CommandMenu().DelayMeaningAction()->isChecked());
    bar.PlayNextWord();
    EXPECT_TRUE(bar.MeaningCaption().empty());
    EXPECT_TRUE(bar.MeaningDelayTimer().Running());
    // The default 3000 ms interval gives a 1500 ms delay.
    EXPECT_EQ(bar.MeaningDelayTimer().Interval(), 1500U);
    EXPECT_EQ(GbkToUtf8(echoes_.back()), "w2          意思2");  // the echo has the meaning
    bar.ShowDelayedMeaning();
    EXPECT_EQ(Utf8(bar.MeaningLabel()->text()), "意思2");
    // Once shown, the delay timer is off, so it does not fire a second time for this word.
    EXPECT_FALSE(bar.MeaningDelayTimer().Enabled());

    // An interval of 1 ms: the meaning never comes.
    bar.Model().SetInterval(1);
    bar.PlayNextWord();
    EXPECT_FALSE(bar.MeaningDelayTimer().Running());
    // Delayed meaning goes off again and the interval goes back to 3000 before the random part
    // begins.
    bar.CommandMenu().DelayMeaningAction()->trigger();
    bar.Model().SetInterval(3000);

    // Random order starts with word 0 and is the same in every run.
    bar.CommandMenu().RandomAction()->trigger();
    EXPECT_EQ(bar.Model().State().playMode, 1);
    std::vector<int> order;
    for (int i = 0; i < 8; ++i) {
        bar.PlayNextWord();
        order.push_back(bar.Model().State().wordIndex);
    }
    // The first random step lands on index 0.
    EXPECT_EQ(order[0], 0);
    bar.CommandMenu().RandomAction()->trigger();
    EXPECT_EQ(bar.Model().State().playMode, 0);

    // A fresh bar with random switched on repeats the same eight indices, so the order depends on
    // nothing left over from the earlier bar.
    Restart();
    bar_->CommandMenu().RandomAction()->trigger();
    std::vector<int> again;
    for (int i = 0; i < 8; ++i) {
        bar_->PlayNextWord();
        again.push_back(bar_->Model().State().wordIndex);
    }
    EXPECT_EQ(order, again);
}

TEST_F(Playing, RealTimersPlayAndShowTheDelayedMeaning) {
    WriteBook("gre", NumberedBook(4));
    WriteData("config.ini", "[DictDB]\r\nPlaySpeed=40\r\nSlowComm=1\r\n");
    BarWindow& bar = Start();
    // With 40 ms steps the index reaches 3 two steps after the start index 1. The wait allows up
    // to 10 s, and the delayed meaning must also appear by then.
    QTRY_COMPARE_WITH_TIMEOUT(bar.Model().State().wordIndex, 3, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!bar.MeaningCaption().empty(), 10000);
}

TEST_F(Playing, WordClickSpeaksTheTrimmedCaption) {
    WriteBook("gre", {"  spaced  [x]meaning"});
    BarWindow& bar = Start();
    // The caption is set directly with spaces and a tab around the word.
    bar.SetWordCaption(" hello\t");
    bar.SpeakShownWord();
    EXPECT_EQ(voice_.spoken.back(), "hello");
    voice_.speaking = true;  // a busy server drops the word
    bar.SpeakShownWord();
    // Still only the one earlier word was spoken.
    EXPECT_EQ(voice_.spoken.size(), 1U);
}

TEST_F(Playing, MuteTogglesTheServer) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    bar.CommandMenu().MuteAction()->trigger();
    EXPECT_TRUE(bar.CommandMenu().MuteAction()->isChecked());
    // Muting pauses the server once and unmuting resumes it once.
    EXPECT_EQ(voice_.pauses, 1);
    bar.CommandMenu().MuteAction()->trigger();
    EXPECT_FALSE(bar.CommandMenu().MuteAction()->isChecked());
    EXPECT_EQ(voice_.resumes, 1);
}

TEST_F(Playing, PopupBlockerSwitchKeepsBlockerAndMarkInStep) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    EXPECT_FALSE(bar.CommandMenu().PopupBlockerAction()->isChecked());
    bar.CommandMenu().PopupBlockerAction()->trigger();
    EXPECT_TRUE(bar.CommandMenu().PopupBlockerAction()->isChecked());
    bar.CommandMenu().PopupBlockerAction()->trigger();
    EXPECT_FALSE(bar.CommandMenu().PopupBlockerAction()->isChecked());
    // The hook receives each state in order, matching the mark after each press.
    EXPECT_EQ(popupSwitches_, (std::vector<bool>{true, false}));
}

// ---------------------------------------------------------------- layout

using Layout = BarFixture;

// The layout rules after any caption change, measured with the real font. The word label is
// exactly as wide as its text (0 when empty), starts at 40, and the bar is 26 high and as wide as
// its panel.
void ExpectInvariants(BarWindow& bar) {
    const QFontMetrics word(bar.WordLabel()->font());
    EXPECT_EQ(bar.WordLabel()->width(), bar.WordLabel()->text().isEmpty()
                                            ? 0
                                            : word.horizontalAdvance(bar.WordLabel()->text()));
    EXPECT_EQ(bar.WordLabel()->x(), 40);
    EXPECT_EQ(bar.width(), bar.Panel()->width());
    EXPECT_GE(bar.width(), 261);
    EXPECT_EQ(bar.height(), 26);
    const bool hasPhonetic = !bar.PhoneticCaption().empty();
    EXPECT_EQ(!bar.PhoneticLabel()->isHidden(), hasPhonetic);
    EXPECT_EQ(!bar.OpenBracketLabel()->isHidden(), hasPhonetic);
    EXPECT_EQ(!bar.CloseBracketLabel()->isHidden(), hasPhonetic);
    // For a 50-pixel word and a 40-pixel phonetic: the open bracket sits at 100, the phonetic at
    // 110, the close bracket at 155 and the meaning at 170.
    if (hasPhonetic) {
        EXPECT_EQ(bar.OpenBracketLabel()->x(), 40 + bar.WordLabel()->width() + 10);
        EXPECT_EQ(bar.PhoneticLabel()->x(), bar.OpenBracketLabel()->x() + 10);
        EXPECT_EQ(bar.CloseBracketLabel()->x(),
                  bar.PhoneticLabel()->x() + bar.PhoneticLabel()->width() + 5);
        EXPECT_EQ(bar.MeaningLabel()->x(), bar.CloseBracketLabel()->x() + 15);
    }
    // The width is the meaning's right edge plus 15, but never below 261.
    EXPECT_EQ(bar.width(),
              std::max(261, bar.MeaningLabel()->x() + bar.MeaningLabel()->width() + 15));
}

TEST_F(Layout, GrowsAndShrinksWithTheTextsUsingRealFontMetrics) {
    WriteBook("gre",
              {"a[9]b", "incomprehensibilities[inkQmprihensE'bilitiz]难以理解的事物；不可思议",
               "nophonetic[]没有音标", "dog[dQg]n. 狗"});
    // DBIndex=-1 makes the first step land on index 0, "a[9]b".
    WriteData("config.ini", "[DictDB]\r\nDBIndex=-1\r\n");
    BarWindow& bar = Start();
    ExpectInvariants(bar);  // the design captions

    bar.PlayNextWord();
    ExpectInvariants(bar);
    EXPECT_EQ(bar.width(), 261);
    const int home = bar.x();

    bar.PlayNextWord();
    ExpectInvariants(bar);
    EXPECT_GT(bar.width(), 261);
    // The long entry widens the bar; it may be drawn left of its home, never right of it.
    EXPECT_LE(bar.x(), home);  // drawn further left only if it must

    bar.PlayNextWord();
    ExpectInvariants(bar);
    EXPECT_TRUE(bar.PhoneticLabel()->isHidden());
    // Without a phonetic the brackets hide and the meaning follows the word 10 pixels on.
    EXPECT_EQ(bar.MeaningLabel()->x(), 40 + bar.WordLabel()->width() + 10);

    bar.PlayNextWord();
    ExpectInvariants(bar);
    EXPECT_EQ(bar.width(), 261);
    EXPECT_EQ(bar.x(), home);  // grows and shrinks on the right side of its home

    // No phonetic and an empty meaning: the meaning takes the word's place.
    bar.CommandMenu().DelayMeaningAction()->trigger();
    // Index 1, so the next step is index 2.
    bar.Model().SetWordIndex(1);
    bar.PlayNextWord();  // index 2: "nophonetic", meaning delayed
    ExpectInvariants(bar);
    EXPECT_EQ(bar.MeaningLabel()->x(), 40);
    EXPECT_EQ(bar.MeaningLabel()->width(), bar.WordLabel()->width());
    EXPECT_EQ(bar.width(), std::max(261, 40 + bar.WordLabel()->width() + 15));
}

TEST_F(Layout, HintShowsBookAndZeroBasedIndex) {
    WriteBook("四级", NumberedBook(60));
    // Both the settings and the book name are GBK, so the Chinese name must match in bytes.
    WriteData("config.ini", Utf8ToGbk("[DictDB]\r\nDBName=四级\r\nDBIndex=56\r\n"));
    BarWindow& bar = Start();
    // DBIndex 56 plus one step gives index 57 in the hint.
    bar.PlayNextWord();
    EXPECT_EQ(Utf8(bar.Panel()->toolTip()), "四级 第57个单词");
    EXPECT_TRUE(bar.WordLabel()->toolTip().isEmpty());  // the panel's hint shows over the labels
}

TEST_F(Layout, DraggingTheIconSnapsAndFollows) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    bool down = true;
    // The drag asks this query whether the left button is still down; flipping down ends the drag.
    bar.SetLeftButtonQuery([&] { return down; });
    bar.MoveBar(Point{300, 200});
    // The drag grips the icon at (10,5); the right-button call afterwards must not replace that
    // grip.
    bar.StartDrag(Qt::LeftButton, 10, 5);
    bar.StartDrag(Qt::RightButton, 0, 0);  // other buttons change nothing

    // The pointer moves 281 left, so the bar's left would be 19; being within 20 pixels of the
    // edge, it snaps to 0.
    bar.DragBar(10 - 281, 5);  // left 19
    EXPECT_EQ(bar.pos(), QPoint(0, 200));
    bar.MoveBar(Point{300, 200});
    // Left 20 is kept, while a top of −100 snaps to 0.
    bar.DragBar(10 - 280, 5 - 300);  // left 20, above the screen
    EXPECT_EQ(bar.pos(), QPoint(20, 0));
    bar.MoveBar(Point{300, 200});
    // Moving 50 right and 40 down from the grip takes the bar from (300,200) to (350,240).
    bar.DragBar(60, 45);
    EXPECT_EQ(bar.pos(), QPoint(350, 240));

    down = false;
    // With the button up the drag is ignored and the bar stays put.
    bar.DragBar(500, 500);
    EXPECT_EQ(bar.pos(), QPoint(350, 240));
}

TEST_F(Layout, KeepOnTopToggles) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    bar.show();
    const QPoint pos = bar.pos();
    // Changing window flags hides a Qt window, so the visibility and position checks cover showing
    // it again where it was.
    bar.CommandMenu().AlwaysOnTopAction()->trigger();
    EXPECT_FALSE(bar.CommandMenu().AlwaysOnTopAction()->isChecked());
    EXPECT_FALSE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(bar.isVisible());
    bar.CommandMenu().AlwaysOnTopAction()->trigger();
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.pos(), pos);
}

// ---------------------------------------------------------------- capture

// Screen capture as start-up and the end of the run drive it.
class FakeCapture : public CaptureService {
  public:
    // Records each capture call in order in the shared log; filesExist and startOk choose what the
    // bar is told.
    FakeCapture(std::vector<std::string>& log, bool filesExist, bool startOk)
        : log_(log), filesExist_(filesExist), startOk_(startOk) {}
    bool DictionaryFilesExist() const override { return filesExist_; }
    void OpenDictionary() override { log_.push_back("open"); }
    void CloseDictionary() override { log_.push_back("close"); }
    bool StartCapture() override {
        log_.push_back("start");
        return startOk_;
    }
    void StopCapture() override { log_.push_back("stop"); }
    void StartTrigger() override { log_.push_back("trigger"); }

  private:
    std::vector<std::string>& log_;
    bool filesExist_, startOk_;
};

using Capture = BarFixture;

TEST_F(Capture, StartUpOpensAndStartsCloseAndDestroyEndIt) {
    WriteBook("gre", {"a[b]c"});
    struct Case {
        bool files, startOk;
        std::vector<std::string> startLog;
        bool message;
    };
    // With dictionary files present, start-up opens, starts and triggers, and a failed start adds
    // one warning box. Without the files nothing at all is called.
    const Case cases[] = {
        {true, true, {"open", "start", "trigger"}, false},
        {true, false, {"open", "start", "trigger"}, true},
        {false, true, {}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        dialogs_.boxes.clear();
        // The options are built here rather than by Start, so a capture factory can be added.
        BarWindow::Options o;
        o.dataPath = data_;
        o.speechFactory = [this](Notifier& n, const std::string& /*voiceId*/) {
            return std::make_unique<SpeechClient>(
                [this] { return std::make_unique<FakeVoice>(voice_); }, [] { return 1; }, n, "t");
        };
        o.dialogs = &dialogs_;
        o.captureFactory = [&](CaptureDisplay& display) {
            // The factory receives the bar itself as the display.
            EXPECT_NE(dynamic_cast<BarWindow*>(&display), nullptr);
            return std::make_unique<FakeCapture>(log, c.files, c.startOk);
        };
        o.endRun = [] {};
        // The constructor runs the start-up capture steps checked next.
        auto bar = std::make_unique<BarWindow>(std::move(o));
        EXPECT_EQ(log, c.startLog);
        if (c.message) {
            ASSERT_EQ(dialogs_.boxes.size(), 1U);
            EXPECT_EQ(dialogs_.boxes[0].text, "初始化屏幕取词动态链接库失败!");
            EXPECT_EQ(dialogs_.boxes[0].caption, "信息");
            EXPECT_EQ(dialogs_.boxes[0].icon, MsgIcon::Warning);
        } else {
            EXPECT_TRUE(dialogs_.boxes.empty());
        }
        log.clear();
        // Closing the window only closes the dictionary.
        bar->close();  // the system's close command
        EXPECT_EQ(log, std::vector<std::string>{"close"});
        bar.reset();  // the destructor
        // Destroying the bar then stops capture.
        EXPECT_EQ(log, (std::vector<std::string>{"close", "stop"}));
    }
}

TEST_F(Capture, TheSwitchStartsAndStopsCaptureAtOnce) {
    WriteBook("gre", {"a[b]c"});
    std::vector<std::string> log;
    BarWindow::Options o;
    o.dataPath = data_;
    o.dialogs = &dialogs_;
    o.captureFactory = [&](CaptureDisplay&) {
        return std::make_unique<FakeCapture>(log, true, true);
    };
    o.endRun = [] {};
    auto bar = std::make_unique<BarWindow>(std::move(o));
    // The start-up calls are dropped so only the switch's calls are compared.
    log.clear();
    bar->Model().SetScreenCapture(false);
    EXPECT_EQ(log, std::vector<std::string>{"stop"});
    bar->Model().SetScreenCapture(true);  // the trigger reads the switch just written
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "open", "start", "trigger"}));
    // The switch is saved at once, before any exit.
    EXPECT_NE(test::ReadBytes(data_ + "/config.ini").find("ScreenCapture=1"), std::string::npos);
    bar.reset();
}

// ---------------------------------------------------------------- dark desktop

// Every pixel of part (as top draws it) lies between the background and the
// text colour, component by component, as anti-aliasing blends them; and
// some pixel is near the text colour, so the text is there.
void ExpectTextDrawnIn(QWidget* top, QWidget* part, QColor background, QColor text) {
    const QImage shot = top->grab().toImage();
    // The part's rectangle in top's coordinates picks its pixels out of top's picture.
    const QRect r(part->mapTo(top, QPoint(0, 0)), part->size());
    // With the dark palette's background red of 45 and a text red of 235, a red of 38 lies below
    // 45 − 6 and counts as a stray.
    constexpr int kSlack = 6;
    auto between = [](int v, int a, int b) {
        return v >= std::min(a, b) - kSlack && v <= std::max(a, b) + kSlack;
    };
    int strays = 0;
    int nearText = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (!between(c.red(), background.red(), text.red()) ||
                !between(c.green(), background.green(), text.green()) ||
                !between(c.blue(), background.blue(), text.blue()))
                ++strays;
            // A pixel counts as text when the summed distance of its three components to the text
            // colour is under 60.
            if (std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) +
                    std::abs(c.blue() - text.blue()) <
                60)
                ++nearText;
        }
    EXPECT_EQ(strays, 0) << part->objectName().toStdString();
    EXPECT_GT(nearText, 0) << part->objectName().toStdString();
}

// A dark desktop palette (light text on dark windows) must not reach the
// bar's fixed panel, nor the fixed faces of the About box and the error
// dialog; set WORDLARK_SHOT_DIR to keep pictures of the three.
TEST_F(StartUp, DarkPaletteLeavesTheBarsOwnColours) {
    // Palette and style are application-wide, so both are saved and put back at the end for the
    // tests that follow in this process.
    const QPalette oldPalette = QApplication::palette();
    const QString oldStyle = QApplication::style()->name();
    // Fusion draws with the application palette, so the dark colours would show anywhere the bar
    // does not set its own.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    dark.setColor(QPalette::Button, QColor(60, 60, 63));
    dark.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    QApplication::setPalette(dark);

    WriteBook("gre", {"Lark[l6:k]n. 云雀"});
    WriteData("config.ini", "[DictDB]\r\nDBIndex=0\r\n");
    BarWindow& bar = Start();
    bar.PlayNextWord();
    ASSERT_EQ(Utf8(bar.WordLabel()->text()), "Lark");
    bar.show();
    const QColor panel = BarWindow::kPanelColor;
    // Each label is checked against the bar's own panel colour and its own text colour.
    ExpectTextDrawnIn(&bar, bar.WordLabel(), panel, BarWindow::kWordColor);
    ExpectTextDrawnIn(&bar, bar.MeaningLabel(), panel, BarWindow::kMeaningColor);
    ExpectTextDrawnIn(&bar, bar.PhoneticLabel(), panel, BarWindow::kPhoneticColor);
    ExpectTextDrawnIn(&bar, bar.OpenBracketLabel(), panel, BarWindow::kBracketColor);

    AboutDialog about;
    about.show();
    // The About box keeps a grey face of 207 with black text.
    ExpectTextDrawnIn(&about, about.findChild<QLabel*>(QStringLiteral("productLabel")),
                      QColor(207, 207, 207), Qt::black);
    const std::string error = "Cannot open \"gre.dst\"";  // the dialog refers to it
    ErrorReportDialog report(error, {});
    report.show();
    auto* view = report.findChild<QPlainTextEdit*>(QStringLiteral("messageView"));
    ASSERT_NE(view, nullptr);
    // The message view keeps a 212, 208, 200 face with black text.
    ExpectTextDrawnIn(&report, view->viewport(), QColor(212, 208, 200), Qt::black);
    // The rest of the dialog follows the desktop.
    EXPECT_EQ(report.palette().color(QPalette::Window), dark.color(QPalette::Window));
    // Pictures are saved only when WORDLARK_SHOT_DIR is set and not empty.
    if (const QString shots = qEnvironmentVariable("WORDLARK_SHOT_DIR"); !shots.isEmpty()) {
        bar.grab().save(shots + QStringLiteral("/bar-dark-palette.png"));
        about.grab().save(shots + QStringLiteral("/about-dark-palette.png"));
        report.grab().save(shots + QStringLiteral("/error-dark-palette.png"));
    }

    QApplication::setPalette(oldPalette);
    QApplication::setStyle(oldStyle);
}

}  // namespace
}  // namespace wl
