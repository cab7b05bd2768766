#include "windows/SettingsSystemPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QShowEvent>

#include "base/Convert.h"
#include "player/Autostart.h"
#include "windows/BarHost.h"
#include "windows/BookChooser.h"
#include "windows/BookChooserWindow.h"
#include "windows/ConverterWindow.h"
#include "windows/MessageBox.h"
#include "windows/SettingsPageParts.h"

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
    autostartBox_->setGeometry(320, 88, 137, 22);

    connect(browseButton_, &QPushButton::clicked, this, &SettingsSystemPage::Browse);
    connect(convertButton_, &QPushButton::clicked, this, &SettingsSystemPage::Convert);
    connect(applyBookButton_, &QPushButton::clicked, this, &SettingsSystemPage::ApplyBook);
    connect(saveRepeatCountButton_, &QPushButton::clicked, this,
            &SettingsSystemPage::SaveRepeatCount);
    connect(autostartBox_, &QCheckBox::clicked, this, &SettingsSystemPage::SetAutostart);
}

void SettingsSystemPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown by turning to this tab. A window restored from being minimised
    // shows its pages again on its own; that reads nothing afresh.
    if (!event->spontaneous()) LoadFromBar();
}

void SettingsSystemPage::LoadFromBar() {
    FillBookCombo(bookCombo_, bar_);
    repeatCountEdit_->setText(QString::fromStdString(IntToStr(bar_.State().repeatCount)));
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
    ConfirmBookChoice(bar_, BookComboText(bookCombo_));
    const QString message = QStringLiteral("当前字库被设置为\"") + text + QStringLiteral("\"");
    MessageBox::Show(window(), message.toStdString(), "提示", MsgIcon::Information);
}

void SettingsSystemPage::SaveRepeatCount() {
    bar_.State().repeatCount = StrToInt(Gbk(repeatCountEdit_->text()));
}

// The message boxes and file dialogs belong to the settings window.
void SettingsSystemPage::Browse() { BrowseWordList(window(), pathEdit_); }

void SettingsSystemPage::Convert() { ConvertFromField(window(), pathEdit_, bar_); }

}  // namespace wl
