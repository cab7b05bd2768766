// The settings window's system page on the offscreen platform: the current
// book and the repeat count, read afresh each time the page is shown, and
// the import group's "浏览" and "转存", the text word lists' "导入" and "导出",
// and "开机自动启动".
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include "SettingsFixture.h"
#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "player/Autostart.h"
#include "player/Player.h"
#include "speech/Voices.h"
#include "windows/ConverterLogic.h"
#include "windows/SettingsSystemPage.h"

namespace wl {
namespace {

using namespace settings_test;

using SystemSettings = SettingsWindows;

TEST_F(SystemSettings, ChoosesTheBookAndTheRepeatCount) {
    UseBooks({{"cet4", "go[]x\r\n"}, {"gre", ""}});
    bar.state.bookName = "gre";
    bar.state.repeatCount = 2;
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    SettingsSystemPage* page = w->SystemPage();
    EXPECT_EQ(page->BookCombo()->count(), 2);
    EXPECT_EQ(page->BookCombo()->currentText(), QStringLiteral("gre"));
    EXPECT_EQ(page->RepeatCountEdit()->text(), QStringLiteral("2"));
    EXPECT_EQ(page->PathEdit()->text(), QStringLiteral("原字库路径"));

    page->BookCombo()->setEditText(QStringLiteral("  cet4 "));
    page->ApplyBookButton()->click();
    EXPECT_EQ(bar.State().words, std::vector<std::string>{"go"});  // cet4 was opened
    EXPECT_EQ(bar.State().bookName, "cet4");
    EXPECT_TRUE(bar.Model().Playing());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "当前字库被设置为\"  cet4 \"");
    EXPECT_EQ(boxes[0].caption, "提示");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(boxes[0].owner, w);
    EXPECT_EQ(tools.Settings(), w);

    page->RepeatCountEdit()->setText(QStringLiteral("-1"));
    page->SaveRepeatCount();
    EXPECT_EQ(bar.State().repeatCount, -1);
    page->RepeatCountEdit()->setText(QStringLiteral("3x"));
    EXPECT_THROW(page->SaveRepeatCount(), ConvertError);
    EXPECT_EQ(bar.State().repeatCount, -1);

    // Shown again, the page reads the state afresh.
    bar.Model().ChooseBook("nothing");
    bar.Model().SetRepeatCount(4);
    w->Tabs()->setCurrentIndex(0);
    w->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(page->BookCombo()->count(), 2);
    EXPECT_EQ(page->BookCombo()->currentIndex(), -1);
    EXPECT_TRUE(page->BookCombo()->currentText().isEmpty());
    EXPECT_EQ(page->RepeatCountEdit()->text(), QStringLiteral("4"));
}

// "发音" lists the installed voices, shows the one speaking and switches the
// player's voice at once.
TEST_F(SystemSettings, VoiceComboSwitchesTheVoice) {
    UseBooks({{"gre", "go[]x\r\n"}});
    bar.EnableSpeech();
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    auto* combo = w->SystemPage()->findChild<QComboBox*>("voiceCombo");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(static_cast<std::size_t>(combo->count()), AvailableVoices().size());
    EXPECT_EQ(combo->currentData().toString().toStdString(), DefaultVoiceId());

    const int last = combo->count() - 1;
    combo->setCurrentIndex(last);
    emit combo->activated(last);
    EXPECT_EQ(bar.Model().VoiceId(), combo->itemData(last).toString().toStdString());
    EXPECT_NE(bar.Model().Speech(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SystemSettings, ImportGroupBrowsesAndConverts) {
    UseBooks({});
    const std::string list = dir.Write("list.wrd", "go\t\tv. \xC8\xA5\r\n");
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    SettingsSystemPage* page = w->SystemPage();

    page->BrowseButton()->click();  // cancelled: nothing queued
    EXPECT_EQ(page->PathEdit()->text(), QStringLiteral("原字库路径"));
    AnswerNextFileDialog(QString::fromStdString(list));
    page->BrowseButton()->click();
    EXPECT_EQ(page->PathEdit()->text(), QString::fromStdString(list));

    // The save dialog opens in the learner's folder; the new book joins the
    // catalogue at once.
    AnswerNextFileDialog(QString::fromStdString(dir.File("go.dst")));
    page->Convert();
    EXPECT_EQ(bar.dialogs.lastSaveDirectory, QString::fromStdString(dir.Path()));
    EXPECT_EQ(dir.Read("go.dst"), "go[]v. \xC8\xA5\r\n");
    EXPECT_EQ(bar.Model().Store()->BookNames(), StringList{"go"});
    EXPECT_EQ(bar.Changes(PlayerChange::Books), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "转存成功完成!");
    EXPECT_EQ(boxes[0].caption, "提示");
    EXPECT_EQ(boxes[0].owner, w);
}

// "开机自动启动" writes and removes the user's autostart entry for this very
// program and shows the entry's state each time the page is shown.
TEST_F(SystemSettings, AutostartBoxWritesAndRemovesTheEntry) {
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.File("cfg")));
    const std::string entry = dir.File("cfg/autostart/wordlark.desktop");
    UseBooks({});
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    SettingsSystemPage* page = w->SystemPage();
    QCheckBox* box = page->AutostartBox();
    EXPECT_EQ(box->text(), QStringLiteral("开机自动启动"));
    EXPECT_FALSE(box->isChecked());

    box->click();
    EXPECT_EQ(ReadFile(entry),
              AutostartEntry(QCoreApplication::applicationFilePath().toStdString()));

    // Removed behind the page's back: shown off when the page shows again.
    std::filesystem::remove(entry);
    w->Tabs()->setCurrentIndex(0);
    w->Tabs()->setCurrentIndex(1);
    EXPECT_FALSE(box->isChecked());
    WriteFileAtomically(entry, AutostartEntry("/usr/bin/wordlark"));
    w->Tabs()->setCurrentIndex(0);
    w->Tabs()->setCurrentIndex(1);
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(std::filesystem::exists(entry));

    // A config folder that cannot be made: the error goes on, the box stays off.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.Write("plain", "x")));
    box->setChecked(true);
    EXPECT_THROW(page->SetAutostart(true), IoError);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(boxes.empty());
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(SystemSettings, ConvertRefusesUtf8TextWithoutAskingForAName) {
    UseBooks({});
    const std::string list = dir.Write("anki.txt", "think\t\t想\r\n");
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    SettingsSystemPage* page = w->SystemPage();
    page->PathEdit()->setText(QString::fromStdString(list));
    const QString unused = QString::fromStdString(dir.File("out.dst"));
    AnswerNextFileDialog(unused);
    page->Convert();
    EXPECT_TRUE(AnswerPending(unused));  // no save dialog was shown
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.dst")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kUtf8ListRefusedText);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
}

// HOME (and XDG_CONFIG_HOME, without a user-dirs file) point into a
// folder of the test's own while it lives.
class FakeHome {
  public:
    FakeHome() : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", QByteArray::fromStdString(home.Path()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.File(".config")));
    }
    ~FakeHome() {
        qputenv("HOME", oldHome_);
        if (oldConfig_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    QString Folder(const char* name) const { return QString::fromStdString(home.File(name)); }
    test::TempDir home;

  private:
    QByteArray oldHome_, oldConfig_;
};

TEST_F(SystemSettings, TextListsAreImportedIntoTheLearnersFolderAndExportedWhereAsked) {
    FakeHome fake;
    std::filesystem::create_directory(fake.home.File("Documents"));
    UseBooks({{"words", "old[]keep\r\n"}, {"gre", "go[g2u]\xC8\xA5\r\n"}});
    test::TempDir elsewhere;
    const std::string list =
        elsewhere.Write("words.csv", "word,meaning\ngo,去\nbad\nbe,是\n\"open\n");
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    SettingsSystemPage* page = w->SystemPage();

    // The first import opens in Documents (there is no Downloads folder).
    // The name is taken: the book gets the next free one, the old stays.
    AnswerNextFileDialog(QString::fromStdString(list));
    page->ImportTextButton()->click();
    EXPECT_EQ(bar.dialogs.lastOpenDirectory, fake.Folder("Documents"));
    EXPECT_EQ(dir.Read("words.dst"), "old[]keep\r\n");
    EXPECT_EQ(dir.Read("words-2.dst"), "go[]\xC8\xA5\r\nbe[]\xCA\xC7\r\n");
    EXPECT_EQ(page->BookCombo()->currentText(), QStringLiteral("words-2"));
    EXPECT_GE(page->BookCombo()->findText(QStringLiteral("words-2")), 0);  // listed at once
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "导入了2个单词，跳过2行（第3, 5行）。新词库：words-2");

    // Cancelled, and not a UTF-8 list: nothing is written. Both open where
    // the last import was taken from.
    page->ImportTextList();  // nothing queued: cancelled
    EXPECT_EQ(bar.dialogs.lastOpenDirectory, QString::fromStdString(elsewhere.Path()));
    AnswerNextFileDialog(QString::fromStdString(elsewhere.Write("gbk.txt", "go,\xB7\xC5\n")));
    page->ImportTextList();
    EXPECT_FALSE(std::filesystem::exists(dir.File("gbk.dst")));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].icon, MsgIcon::Warning);

    // Export: first proposed as Documents/<book>.tsv; cancelled, nothing is
    // written anywhere.
    bar.Model().ChooseBook("gre");
    ASSERT_EQ(bar.State().phonetics, StringList{"gEu"});
    page->ExportTextButton()->click();
    EXPECT_EQ(bar.dialogs.lastSaveDirectory, fake.Folder("Documents") + "/gre.tsv");
    EXPECT_FALSE(std::filesystem::exists(dir.File("gre.tsv")));
    EXPECT_FALSE(std::filesystem::exists(fake.home.File("Documents/gre.tsv")));
    EXPECT_EQ(boxes.size(), 2u);

    // Saved under the name the learner gave; the next export proposes that
    // folder.
    test::TempDir target;
    AnswerNextFileDialog(QString::fromStdString(target.File("mine.tsv")));
    page->ExportTextButton()->click();
    EXPECT_EQ(target.Read("mine.tsv"),
              "#separator:tab\n#html:false\n#columns:Word\tPhonetic\tMeaning\ngo\tgəu\t去\n");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].text, "导出了1个单词：" + target.File("mine.tsv"));
    page->ExportTextList();
    EXPECT_EQ(bar.dialogs.lastSaveDirectory, QString::fromStdString(target.File("gre.tsv")));

    // A folder that is not there: a warning naming the file, nothing written.
    const QString nowhere = QString::fromStdString(target.File("gone/x.tsv"));
    AnswerNextFileDialog(nowhere);
    page->ExportTextList();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[3].icon, MsgIcon::Warning);
    EXPECT_EQ(boxes[3].text.rfind("无法导出到 " + nowhere.toStdString() + "\n", 0), 0u)
        << boxes[3].text;
    EXPECT_FALSE(std::filesystem::exists(target.File("gone")));

    // The folders last used are kept in config.ini for the next run.
    const std::string config = dir.Read("config.ini");
    EXPECT_NE(config.find("TextImportFolder=" + elsewhere.Path()), std::string::npos) << config;
    EXPECT_NE(config.find("TextExportFolder=" + target.Path()), std::string::npos) << config;
    Player::Options options;
    options.dataPath = dir.Path();
    test::NullNotifier quiet;
    Player next(options, quiet);
    next.RestoreSettings();
    EXPECT_EQ(next.LastFolder(TextListDialog::Import), elsewhere.Path());
    EXPECT_EQ(next.LastFolder(TextListDialog::Export), target.Path());
}

TEST_F(SystemSettings, ScreenCaptureBoxWritesTheSwitchAtOnce) {
    dir.Write("config.ini", "[DictDB]\r\nDBIndex=7\r\n; note\r\n");
    bar.Model().RestoreSettings();
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    QCheckBox* box = w->SystemPage()->ScreenCaptureBox();
    EXPECT_EQ(box->text(), QStringLiteral("屏幕取词"));
    EXPECT_FALSE(box->isChecked());

    const int before = bar.Changes(PlayerChange::ScreenCapture);
    box->click();
    EXPECT_TRUE(bar.Model().ScreenCapture());
    EXPECT_EQ(bar.Changes(PlayerChange::ScreenCapture), before + 1);
    EXPECT_EQ(dir.Read("config.ini"), "[DictDB]\r\nDBIndex=7\r\n; note\r\nScreenCapture=1\r\n");
    box->click();
    EXPECT_FALSE(bar.Model().ScreenCapture());
    EXPECT_EQ(dir.Read("config.ini"), "[DictDB]\r\nDBIndex=7\r\n; note\r\nScreenCapture=0\r\n");

    // Switched elsewhere: the box follows.
    bar.Model().SetScreenCapture(true);
    EXPECT_TRUE(box->isChecked());

    // A settings file that cannot be written: the switch and the box stay.
    std::filesystem::remove(dir.File("config.ini"));
    std::filesystem::create_directory(dir.File("config.ini"));
    EXPECT_THROW(w->SystemPage()->SetScreenCapture(false), IoError);
    EXPECT_TRUE(bar.Model().ScreenCapture());
    EXPECT_TRUE(box->isChecked());
}

TEST_F(SystemSettings, ABookAddedElsewhereJoinsTheListKeepingTheTypedText) {
    UseBooks({{"cet4", "go[]x\r\n"}, {"gre", "a[]b\r\n"}});
    bar.state.bookName = "gre";
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    QComboBox* combo = w->SystemPage()->BookCombo();
    ASSERT_EQ(combo->count(), 2);

    // A picked entry stays picked; a typed text stays typed.
    dir.Write("new.dst", "n[]m\r\n");
    combo->setCurrentIndex(combo->findText(QStringLiteral("cet4")));
    bar.Model().RefreshBooks();
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("cet4"));
    EXPECT_EQ(combo->currentIndex(), combo->findText(QStringLiteral("cet4")));

    dir.Write("newer.dst", "n[]m\r\n");
    combo->setEditText(QStringLiteral("half typ"));
    bar.Model().RefreshBooks();
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentText(), QStringLiteral("half typ"));
}

}  // namespace
}  // namespace wl
