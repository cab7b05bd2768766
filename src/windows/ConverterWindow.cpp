/*
 * Holds the conversion dialog together with the "浏览" and "转存" actions that the settings window
 * shares with it. File names move between Qt strings and local-encoding bytes with
 * QFile::encodeName and decodeName. Conversion runs through RunConversion, which opens a save
 * dialog in the learner's folder. A refused UTF-8 list gets a warning box, and a successful
 * conversion relists the catalogue and then shows a box.
 */
#include "windows/ConverterWindow.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "base/Notifier.h"
#include "player/Player.h"
#include "windows/BarHost.h"
#include "windows/ConverterLogic.h"
#include "windows/Dialogs.h"
#include "windows/ToolWindowStyle.h"
#include "wordbook/WordListConvert.h"

namespace wl {

QString ConverterOpenFilter() {
    return QStringLiteral("石竹词本(*.km *.KM);;蓝鲸词库(*.wrd);;所有文件(*)");
}

QString ConverterSaveFilter() {
    return QStringLiteral("青禾辞书(*.dst);;文本文件(*.txt);;所有文件(*)");
}

QString ConverterDefaultSuffix() { return QStringLiteral("dst"); }

void BrowseWordList(QWidget* owner, QLineEdit* field, Dialogs& dialogs) {
    const QString name = dialogs.OpenFileName(owner, ConverterOpenFilter());
    // A cancelled dialog returns an empty name, and the field is left unchanged.
    if (!name.isEmpty()) field->setText(name);
}

void ConvertFromField(QWidget* owner, const QLineEdit* field, BarHost& bar) {
    // File names are bytes in the local encoding.
    const std::string input = QFile::encodeName(field->text()).toStdString();
    Player& player = bar.Model();
    Dialogs& dialogs = bar.Boxes();
    // The save dialog starts in the player's data folder, decoded the same way file names are
    // encoded.
    const QString folder = QFile::decodeName(QByteArray::fromStdString(player.State().dataPath));
    bool done = false;
    try {
        done = RunConversion(input, [owner, &folder, &dialogs] {
            const QString name = dialogs.SaveFileName(owner, ConverterSaveFilter(),
                                                      ConverterDefaultSuffix(), folder);
            // A cancelled dialog gives an empty string, which makes RunConversion return false.
            return QFile::encodeName(name).toStdString();
        });
    } catch (const WordListFormatError&) {
        dialogs.MessageFor(owner, kUtf8ListRefusedText, "提示", MsgIcon::Warning);
        return;
    }
    if (!done) return;
    // The books are relisted before the box, so a new book is listed by the time the box shows.
    player.RefreshBooks();
    dialogs.MessageFor(owner, "转存成功完成!", "提示", MsgIcon::Information);
}

ConverterWindow::ConverterWindow(BarHost& bar)
    : QWidget(bar.BarWidget(), Qt::Window | Qt::MSWindowsFixedSizeDialogHint | CloseOnlyTitle()),
      bar_(bar) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("converter");
    setWindowTitle(QStringLiteral("词库转换"));
    setFixedSize(290, 109);

    // The path field starts with the text "原字库路径" as its actual content, not as placeholder text.
    pathEdit_ = new QLineEdit(QStringLiteral("原字库路径"), this);
    pathEdit_->setObjectName("pathEdit");
    pathEdit_->setGeometry(16, 20, 216, 23);

    browseButton_ = new QPushButton(QStringLiteral("浏览"), this);
    browseButton_->setObjectName("browseButton");
    browseButton_->setGeometry(236, 19, 45, 25);

    convertButton_ = new QPushButton(QStringLiteral("转存"), this);
    convertButton_->setObjectName("convertButton");
    convertButton_->setGeometry(56, 64, 75, 25);

    closeButton_ = new QPushButton(QStringLiteral("关闭"), this);
    closeButton_->setObjectName("closeButton");
    closeButton_->setGeometry(160, 64, 75, 25);

    connect(browseButton_, &QPushButton::clicked, this, &ConverterWindow::Browse);
    connect(convertButton_, &QPushButton::clicked, this, &ConverterWindow::Convert);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

void ConverterWindow::PlaceBelowBar() { move(BelowBar(bar_)); }

void ConverterWindow::Browse() { BrowseWordList(this, pathEdit_, bar_.Boxes()); }

void ConverterWindow::Convert() { ConvertFromField(this, pathEdit_, bar_); }

void ConverterWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closed is emitted while the window still exists. WA_DeleteOnClose deletes it after the close
    // is accepted.
    emit Closed();
}

}  // namespace wl
