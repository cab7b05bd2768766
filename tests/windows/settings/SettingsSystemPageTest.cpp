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

TEST_F(SystemSettings, TextListsAreImportedAndExportedInTheLearnersFolder) {
    UseBooks({{"words", "old[]keep\r\n"}, {"gre", "go[g2u]\xC8\xA5\r\n"}});
    test::TempDir elsewhere;
    const std::string list =
        elsewhere.Write("words.csv", "word,meaning\ngo,去\nbad\nbe,是\n\"open\n");
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    SettingsSystemPage* page = w->SystemPage();

    // The name is taken: the book gets the next free one, the old stays.
    AnswerNextFileDialog(QString::fromStdString(list));
    page->ImportTextButton()->click();
    EXPECT_EQ(dir.Read("words.dst"), "old[]keep\r\n");
    EXPECT_EQ(dir.Read("words-2.dst"), "go[]\xC8\xA5\r\nbe[]\xCA\xC7\r\n");
    EXPECT_EQ(page->BookCombo()->currentText(), QStringLiteral("words-2"));
    EXPECT_GE(page->BookCombo()->findText(QStringLiteral("words-2")), 0);  // listed at once
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "导入了2个单词，跳过2行（第3, 5行）。新词库：words-2");

    // Cancelled, and not a UTF-8 list: nothing is written.
    page->ImportTextList();  // nothing queued: cancelled
    AnswerNextFileDialog(QString::fromStdString(elsewhere.Write("gbk.txt", "go,\xB7\xC5\n")));
    page->ImportTextList();
    EXPECT_FALSE(std::filesystem::exists(dir.File("gbk.dst")));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].icon, MsgIcon::Warning);

    bar.Model().ChooseBook("gre");
    ASSERT_EQ(bar.State().phonetics, StringList{"gEu"});
    page->ExportTextButton()->click();
    EXPECT_EQ(dir.Read("gre.tsv"),
              "#separator:tab\n#html:false\n#columns:Word\tPhonetic\tMeaning\ngo\tgəu\t去\n");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].text, "导出了1个单词：" + dir.File("gre.tsv"));
}

}  // namespace
}  // namespace wl
