/*
 * Fills and reads the book combo boxes, and builds the book chooser window on top of them. Each
 * entry shows the UTF-8 name and keeps its GBK bytes as item data. Reading the combo box returns
 * those bytes when the entry is picked unchanged, and converts typed text to GBK otherwise. The
 * window fills its list when placed. A player subscription refills the list when the catalogue
 * changes, and "确定" passes the chosen name to Player::ChooseBook.
 */
#include "windows/BookChooserWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "base/Gbk.h"
#include "player/Player.h"
#include "windows/BarHost.h"
#include "windows/BookChooser.h"
#include "windows/ToolWindowStyle.h"
#include "wordbook/WordStore.h"

namespace wl {
void FillBookCombo(QComboBox* box, const Player& player) {
    box->clear();
    // With no store the box stays empty and its text is cleared below.
    if (const WordStore* store = player.Store()) {
        const BookChoices choices =
            FillBookChooser(store->BookNames(), store->BookCount(), player.State().bookName);
        for (const std::string& name : choices.names) {
            // The bytes ride along, so a picked name is used exactly as listed.
            box->addItem(QString::fromStdString(GbkToUtf8(name)), QByteArray::fromStdString(name));
        }
        box->setCurrentIndex(choices.selected);
    }
    // An editable combo box would otherwise keep the old text while nothing is selected.
    if (box->currentIndex() < 0) box->setEditText(QString());
}

std::string BookComboText(const QComboBox* box) {
    const QString text = box->currentText();
    const int index = box->currentIndex();
    // If the text no longer matches the selected entry, the user has typed over it, so the typed
    // text is used.
    if (index >= 0 && box->itemText(index) == text) {
        return box->itemData(index).toByteArray().toStdString();
    }
    return Utf8ToGbk(text.toStdString());
}

void RefillBookCombo(QComboBox* box, const Player& player) {
    // The picked entry and the text are saved first, because FillBookCombo clears the box.
    const int picked = box->currentIndex();
    const bool typed = picked < 0 || box->itemText(picked) != box->currentText();
    const QString text = box->currentText();
    const QByteArray bytes = typed ? QByteArray() : box->itemData(picked).toByteArray();
    FillBookCombo(box, player);
    // The entry is found again by its bytes, not its position, because a new book may have shifted
    // the entries.
    const int listed = typed ? -1 : box->findData(bytes);
    box->setCurrentIndex(listed);
    if (listed < 0) box->setEditText(text);
}

BookChooserWindow::BookChooserWindow(BarHost& bar)
    : QWidget(bar.BarWidget(), Qt::Tool | Qt::WindowStaysOnTopHint | CloseOnlyTitle()), bar_(bar) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("选择词库"));
    SetOuterSize(this, {280, 126}, [this] { return BelowBar(bar_); });

    bookGroup_ = new QGroupBox(QStringLiteral("词库"), this);
    bookGroup_->setObjectName("bookGroup");
    bookGroup_->setGeometry(8, 4, 264, 57);

    bookCombo_ = new QComboBox(bookGroup_);
    bookCombo_->setObjectName("bookCombo");
    bookCombo_->setEditable(true);
    bookCombo_->setInsertPolicy(QComboBox::NoInsert);
    bookCombo_->setGeometry(16, 22, 225, 24);

    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName("okButton");
    okButton_->setGeometry(56, 72, 75, 25);
    okButton_->setDefault(true);

    closeButton_ = new QPushButton(QStringLiteral("关闭"), this);
    closeButton_->setObjectName("closeButton");
    closeButton_->setGeometry(148, 72, 75, 25);

    // The subscription is kept in books_ for the window's lifetime, since the callback uses this.
    books_ = bar_.Model().Subscribe([this](PlayerChange change) {
        if (change == PlayerChange::Books) RefillBookCombo(bookCombo_, bar_.Model());
    });

    connect(okButton_, &QPushButton::clicked, this, &BookChooserWindow::OpenChosenBook);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

void BookChooserWindow::PlaceAndFill() {
    move(BelowBar(bar_));
    FillBookCombo(bookCombo_, bar_.Model());
}

void BookChooserWindow::OpenChosenBook() {
    bar_.Model().ChooseBook(BookComboText(bookCombo_));
    // WA_DeleteOnClose makes this close also delete the window.
    close();
}

}  // namespace wl
