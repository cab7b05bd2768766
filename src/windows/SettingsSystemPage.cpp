/*
 * Lets the learner import an old word list, pick the current book, set the repeat count, turn
 * autostart and screen capture on or off, choose a voice, and import or export a text word list.
 * Controls sit at fixed positions. Each show that is not spontaneous loads their values from the
 * bar's model, and a subscription keeps the book combo and the screen-capture box in step with
 * later model changes. Handlers pass each change to the model or to the autostart entry. If a
 * change throws, the control is first set back to the state actually in effect and the exception
 * is rethrown. Signal blockers keep these programmatic updates from running handlers.
 */
#include "windows/SettingsSystemPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QShowEvent>
#include <QStandardPaths>

#include "base/Convert.h"
#include "base/Errors.h"
#include "base/Gbk.h"
#include "player/Autostart.h"
#include "player/Player.h"
#include "speech/Voices.h"
#include "windows/BarHost.h"
#include "windows/BookChooser.h"
#include "windows/BookChooserWindow.h"
#include "windows/ConverterLogic.h"
#include "windows/ConverterWindow.h"
#include "windows/Dialogs.h"
#include "windows/SettingsPageParts.h"
#include "wordbook/TextListExport.h"
#include "wordbook/WordListConvert.h"

namespace wl {

using namespace settings_page;

namespace {

// The first of the standard folders that exists; the home folder else.
QString FirstExisting(std::initializer_list<QStandardPaths::StandardLocation> locations) {
    for (const auto location : locations) {
        // writableLocation can return an empty string or a folder that does not exist yet; both
        // are skipped.
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

// Where a text list dialog opens: the folder it used last while that still
// exists, else the first of the standard folders given.
QString DialogFolder(const Player& player, TextListDialog dialog,
                     std::initializer_list<QStandardPaths::StandardLocation> firstTime) {
    // The stored folder is in local file-name bytes, decoded here and produced by encodeName in
    // RememberFolder.
    const QString last = QFile::decodeName(QByteArray::fromStdString(player.LastFolder(dialog)));
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    return FirstExisting(firstTime);
}

void RememberFolder(Player& player, TextListDialog dialog, const QString& file) {
    // Only the folder of the chosen file is stored, e.g. /home/a/lists for
    // /home/a/lists/words.tsv.
    player.SetLastFolder(dialog, QFile::encodeName(QFileInfo(file).absolutePath()).toStdString());
}

}  // namespace

SettingsSystemPage::SettingsSystemPage(BarHost& bar, QWidget* parent) : QWidget(parent), bar_(bar) {
    auto* importGroup = Named(new QGroupBox(QStringLiteral("词库导入"), this), "importGroup");
    importGroup->setGeometry(0, 8, 305, 57);
    pathEdit_ = MakeEdit(QStringLiteral("原字库路径"), "pathEdit", importGroup, 8, 24, 160);
    browseButton_ = MakeButton(QStringLiteral("浏览"), "browseButton", importGroup, 174, 22, 58);
    convertButton_ = MakeButton(QStringLiteral("转存"), "convertButton", importGroup, 238, 22, 58);

    auto* bookGroup = Named(new QGroupBox(QStringLiteral("设置当前词库"), this), "bookGroup");
    bookGroup->setGeometry(0, 72, 305, 49);
    bookCombo_ = Named(new QComboBox(bookGroup), "bookCombo");
    bookCombo_->setGeometry(8, 20, 225, 22);
    bookCombo_->setEditable(true);
    bookCombo_->setInsertPolicy(QComboBox::NoInsert);
    applyBookButton_ =
        MakeButton(QStringLiteral("重置"), "applyBookButton", bookGroup, 238, 18, 58);

    auto* repeatCountGroup =
        Named(new QGroupBox(QStringLiteral("重读次数设置"), this), "repeatCountGroup");
    repeatCountGroup->setGeometry(312, 8, 145, 57);
    repeatCountEdit_ = MakeEdit(QString(), "repeatCountEdit", repeatCountGroup, 8, 24, 57);
    saveRepeatCountButton_ =
        MakeButton(QStringLiteral("设置"), "saveRepeatCountButton", repeatCountGroup, 72, 22, 65);

    autostartBox_ = Named(new QCheckBox(QStringLiteral("开机自动启动"), this), "autostartBox");
    autostartBox_->setGeometry(8, 130, 137, 22);
    screenCaptureBox_ = Named(new QCheckBox(QStringLiteral("屏幕取词"), this), "screenCaptureBox");
    screenCaptureBox_->setGeometry(152, 130, 137, 22);
    MakeLabel(QStringLiteral("发音"), this, 8, 165);
    voiceCombo_ = Named(new QComboBox(this), "voiceCombo");
    voiceCombo_->setGeometry(44, 162, 189, 22);
    // Each item carries its voice id as data, so a voice is found again with findData.
    for (const VoiceChoice& voice : AvailableVoices())
        voiceCombo_->addItem(QString::fromStdString(voice.caption),
                             QString::fromStdString(voice.id));
    auto* textListGroup = Named(new QGroupBox(QStringLiteral("文本词表"), this), "textListGroup");
    textListGroup->setGeometry(312, 72, 145, 49);
    importTextButton_ =
        MakeButton(QStringLiteral("导入"), "importTextButton", textListGroup, 8, 18, 62);
    exportTextButton_ =
        MakeButton(QStringLiteral("导出"), "exportTextButton", textListGroup, 75, 18, 62);

    connect(browseButton_, &QPushButton::clicked, this, &SettingsSystemPage::Browse);
    connect(convertButton_, &QPushButton::clicked, this, &SettingsSystemPage::Convert);
    connect(applyBookButton_, &QPushButton::clicked, this, &SettingsSystemPage::ApplyBook);
    connect(saveRepeatCountButton_, &QPushButton::clicked, this,
            &SettingsSystemPage::SaveRepeatCount);
    // clicked fires only for the learner's own clicks, not for setChecked, so loading the state
    // never changes autostart or screen capture.
    connect(autostartBox_, &QCheckBox::clicked, this, &SettingsSystemPage::SetAutostart);
    connect(screenCaptureBox_, &QCheckBox::clicked, this, &SettingsSystemPage::SetScreenCapture);
    // activated fires only for the learner's choice, not when LoadFromBar sets the index.
    connect(voiceCombo_, &QComboBox::activated, this, &SettingsSystemPage::ChooseVoice);
    connect(importTextButton_, &QPushButton::clicked, this, &SettingsSystemPage::ImportTextList);
    connect(exportTextButton_, &QPushButton::clicked, this, &SettingsSystemPage::ExportTextList);

    // The callback refills the book combo when the books change and mirrors screen capture when
    // the model reports a change to it; the subscription is kept in playerChanges_.
    playerChanges_ = bar_.Model().Subscribe([this](PlayerChange change) {
        if (change == PlayerChange::Books) {
            RefillBookCombo(bookCombo_, bar_.Model());
        } else if (change == PlayerChange::ScreenCapture) {
            const QSignalBlocker quiet(screenCaptureBox_);
            // The box's signals are blocked while it is set from the model.
            screenCaptureBox_->setChecked(bar_.Model().ScreenCapture());
        }
    });
}

void SettingsSystemPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown by turning to this tab. A window restored from being minimised
    // shows its pages again on its own; that reads nothing afresh.
    if (!event->spontaneous()) LoadFromBar();
}

void SettingsSystemPage::LoadFromBar() {
    FillBookCombo(bookCombo_, bar_.Model());
    repeatCountEdit_->setText(QString::fromStdString(IntToStr(bar_.Model().State().repeatCount)));
    const QSignalBlocker quiet(autostartBox_);
    // Autostart is read from the entry itself each time, not from the model.
    autostartBox_->setChecked(AutostartEnabled(AutostartEntryPath(ProcessEnv)));
    const QSignalBlocker quietCapture(screenCaptureBox_);
    screenCaptureBox_->setChecked(bar_.Model().ScreenCapture());
    // The voice speaking now: the chosen one, or the default when none was
    // chosen or the chosen one is not installed (any more).
    const QSignalBlocker quietVoice(voiceCombo_);
    // If the resolved id has no item, findData gives -1 and the combo shows no voice.
    voiceCombo_->setCurrentIndex(voiceCombo_->findData(
        QString::fromStdString(ResolveVoiceId(bar_.Model().VoiceId()))));
}

void SettingsSystemPage::ChooseVoice(int index) {
    const std::string id = voiceCombo_->itemData(index).toString().toStdString();
    // On success there is nothing more to do. On failure a warning is shown and the combo goes
    // back to the voice that is still in effect.
    if (bar_.Model().SetVoice(id)) return;
    bar_.Boxes().MessageFor(window(), "语间引擎创建失败!", "提示", MsgIcon::Warning);
    const QSignalBlocker quietVoice(voiceCombo_);
    voiceCombo_->setCurrentIndex(voiceCombo_->findData(
        QString::fromStdString(ResolveVoiceId(bar_.Model().VoiceId()))));
}

void SettingsSystemPage::SetScreenCapture(bool on) {
    try {
        bar_.Model().SetScreenCapture(on);
    } catch (...) {
        const QSignalBlocker quiet(screenCaptureBox_);
        screenCaptureBox_->setChecked(bar_.Model().ScreenCapture());
        // The box now shows the model's real state, and the exception still reaches the caller.
        throw;
    }
}

void SettingsSystemPage::SetAutostart(bool on) {
    const std::string entry = AutostartEntryPath(ProcessEnv);
    try {
        // The running program, by its absolute path.
        const QString program = QCoreApplication::applicationFilePath();
        wl::SetAutostart(entry, QFile::encodeName(program).toStdString(), on);
    } catch (...) {
        const QSignalBlocker quiet(autostartBox_);
        // After a failure the box shows whether the entry actually enables autostart.
        autostartBox_->setChecked(AutostartEnabled(entry));
        throw;
    }
}

void SettingsSystemPage::ApplyBook() {
    // The text is taken before ChooseBook, so the message names the entry as the learner left it
    // in the combo.
    const QString text = bookCombo_->currentText();
    bar_.Model().ChooseBook(BookComboText(bookCombo_));
    const QString message = QStringLiteral("当前字库被设置为\"") + text + QStringLiteral("\"");
    bar_.Boxes().MessageFor(window(), message.toStdString(), "提示", MsgIcon::Information);
}

void SettingsSystemPage::SaveRepeatCount() {
    bar_.Model().SetRepeatCount(StrToInt(Gbk(repeatCountEdit_->text())));
}

// The message boxes and file dialogs belong to the settings window.
void SettingsSystemPage::Browse() { BrowseWordList(window(), pathEdit_, bar_.Boxes()); }

// The import reads the path typed or browsed into pathEdit_.
void SettingsSystemPage::Convert() { ConvertFromField(window(), pathEdit_, bar_); }

}  // namespace wl

namespace wl {

void SettingsSystemPage::ImportTextList() {
    Player& player = bar_.Model();
    // Files ending in .txt, .tsv or .csv are offered first, starting in the last import folder,
    // else Downloads, else Documents.
    const QString name = bar_.Boxes().OpenFileName(
        window(), QStringLiteral("文本词表(*.txt *.tsv *.csv);;所有文件(*)"),
        DialogFolder(player, TextListDialog::Import,
                     {QStandardPaths::DownloadLocation, QStandardPaths::DocumentsLocation}));
    if (name.isEmpty()) return;
    // The folder is remembered as soon as a file is chosen, even if the import then fails.
    RememberFolder(player, TextListDialog::Import, name);
    TextImportDone done;
    try {
        // The book is named by completeBaseName, which drops only the last suffix:
        // "words.list.tsv" gives "words.list". Errors other than WordListFormatError reach the
        // caller.
        done = ImportTextListToFolder(QFile::encodeName(name).toStdString(),
                                      Gbk(QFileInfo(name).completeBaseName()),
                                      bar_.Model().State().dataPath);
    } catch (const WordListFormatError&) {
        bar_.Boxes().MessageFor(window(), "此文件不是UTF-8文本词表，或没有可用的行，未导入。",
                                "提示", MsgIcon::Warning);
        return;
    }
    // The new book joins the catalogue and the book list at once.
    bar_.Model().RefreshBooks();
    FillBookCombo(bookCombo_, bar_.Model());
    // The combo's item data are the book names as bytes. If the new book is not listed, its name
    // is shown as the combo's text.
    const int listed = bookCombo_->findData(QByteArray::fromStdString(done.bookName));
    if (listed >= 0)
        bookCombo_->setCurrentIndex(listed);
    else
        bookCombo_->setEditText(QFromGbk(done.bookName));
    bar_.Boxes().MessageFor(window(), TextImportDoneText(done), "提示", MsgIcon::Information);
}

void SettingsSystemPage::ExportTextList() {
    Player& player = bar_.Model();
    const BarState& s = player.State();
    QString proposed = QFromGbk(s.bookName);
    // A blank name or one with a slash or backslash cannot be a file name in the folder, so
    // "wordlark" is proposed: a book "a/b" gives "wordlark.tsv".
    if (proposed.trimmed().isEmpty() || proposed.contains(QLatin1Char('/')) ||
        proposed.contains(QLatin1Char('\\')))
        proposed = QStringLiteral("wordlark");
    const QString folder =
        DialogFolder(player, TextListDialog::Export, {QStandardPaths::DocumentsLocation});
    // The dialog opens at folder/name.tsv, with "tsv" as the default suffix.
    const QString name = bar_.Boxes().SaveFileName(
        window(), QStringLiteral("文本词表(*.tsv);;所有文件(*)"), QStringLiteral("tsv"),
        folder + QLatin1Char('/') + proposed + QStringLiteral(".tsv"));
    if (name.isEmpty()) return;
    const std::string path = QFile::encodeName(name).toStdString();
    std::size_t entries = 0;
    try {
        // Writes the words, phonetics and meanings of the bar's current state and returns how many
        // entries were written.
        entries = ExportTextListFile(path, s.words, s.phonetics, s.meanings);
    } catch (const IoError& e) {
        // A folder the learner may not write to: said, nothing written.
        bar_.Boxes().MessageFor(window(), "无法导出到 " + name.toStdString() + "\n" + e.what(),
                                "提示", MsgIcon::Warning);
        return;
    }
    // Unlike import, the folder is remembered only after a successful export.
    RememberFolder(player, TextListDialog::Export, name);
    bar_.Boxes().MessageFor(window(),
                            "导出了" + std::to_string(entries) + "个单词：" + name.toStdString(),
                            "提示", MsgIcon::Information);
}

}  // namespace wl
