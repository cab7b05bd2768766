#include "windows/SettingsSystemPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QShowEvent>

#include "base/Convert.h"
#include "player/Autostart.h"
#include "player/Player.h"
#include "windows/BarHost.h"
#include "windows/BookChooser.h"
#include "windows/BookChooserWindow.h"
#include "windows/ConverterLogic.h"
#include "windows/ConverterWindow.h"
#include "windows/Dialogs.h"
#include "windows/SettingsPageParts.h"
#include "wordbook/WordListConvert.h"

namespace wl {

using namespace settings_page;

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
    connect(autostartBox_, &QCheckBox::clicked, this, &SettingsSystemPage::SetAutostart);
    connect(importTextButton_, &QPushButton::clicked, this, &SettingsSystemPage::ImportTextList);
    connect(exportTextButton_, &QPushButton::clicked, this, &SettingsSystemPage::ExportTextList);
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
    autostartBox_->setChecked(AutostartEnabled(AutostartEntryPath(ProcessEnv)));
}

void SettingsSystemPage::SetAutostart(bool on) {
    const std::string entry = AutostartEntryPath(ProcessEnv);
    try {
        // The running program, by its absolute path.
        const QString program = QCoreApplication::applicationFilePath();
        wl::SetAutostart(entry, QFile::encodeName(program).toStdString(), on);
    } catch (...) {
        const QSignalBlocker quiet(autostartBox_);
        autostartBox_->setChecked(AutostartEnabled(entry));
        throw;
    }
}

void SettingsSystemPage::ApplyBook() {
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

void SettingsSystemPage::Convert() { ConvertFromField(window(), pathEdit_, bar_); }

}  // namespace wl

namespace wl {

void SettingsSystemPage::ImportTextList() {
    const QString name = bar_.Boxes().OpenFileName(
        window(), QStringLiteral("文本词表(*.txt *.tsv *.csv);;所有文件(*)"));
    if (name.isEmpty()) return;
    TextImportDone done;
    try {
        done =
            ImportTextListToFolder(QFile::encodeName(name).toStdString(),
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
    const int listed = bookCombo_->findData(QByteArray::fromStdString(done.bookName));
    if (listed >= 0)
        bookCombo_->setCurrentIndex(listed);
    else
        bookCombo_->setEditText(QFromGbk(done.bookName));
    bar_.Boxes().MessageFor(window(), TextImportDoneText(done), "提示", MsgIcon::Information);
}

void SettingsSystemPage::ExportTextList() {
    const BarState& s = bar_.Model().State();
    std::size_t entries = 0;
    const std::string path =
        ExportBookToFolder(s.dataPath, s.bookName, s.words, s.phonetics, s.meanings, entries);
    bar_.Boxes().MessageFor(window(),
                     "导出了" + std::to_string(entries) + "个单词：" +
                         QFile::decodeName(QByteArray::fromStdString(path)).toStdString(),
                     "提示", MsgIcon::Information);
}

}  // namespace wl
