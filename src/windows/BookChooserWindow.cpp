#include "windows/BookChooserWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "base/Gbk.h"
#include "windows/BarHost.h"
#include "windows/BookChooser.h"
#include "windows/SteeringStyle.h"
#include "wordbook/WordStore.h"

namespace wl {
void FillBookCombo(QComboBox* box, BarHost& bar) {
    box->clear();
    if (const WordStore* store = bar.Store()) {
        const BookChoices choices =
            FillBookChooser(store->BookNames(), store->BookCount(), bar.State().bookName);
        for (const std::string& name : choices.names) {
            // The bytes ride along, so a picked name is used exactly as listed.
            box->addItem(QString::fromStdString(GbkToUtf8(name)), QByteArray::fromStdString(name));
        }
        box->setCurrentIndex(choices.selected);
    }
    if (box->currentIndex() < 0) box->setEditText(QString());
}

std::string BookComboText(const QComboBox* box) {
    const QString text = box->currentText();
    const int index = box->currentIndex();
    if (index >= 0 && box->itemText(index) == text) {
        return box->itemData(index).toByteArray().toStdString();
    }
    return Utf8ToGbk(text.toStdString());
}

BookChooserWindow::BookChooserWindow(BarHost& bar)
    : QWidget(bar.BarWidget(), Qt::Tool | Qt::WindowStaysOnTopHint | CloseOnlyTitle()), bar_(bar) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("选择词库"));
    SetOuterSize(this, {280, 126}, [this] { return BelowBar(bar_); });

    groupBox1_ = new QGroupBox(QStringLiteral("词库"), this);
    groupBox1_->setObjectName("GroupBox1");
    groupBox1_->setGeometry(8, 4, 264, 57);

    comboBox1_ = new QComboBox(groupBox1_);
    comboBox1_->setObjectName("ComboBox1");
    comboBox1_->setEditable(true);
    comboBox1_->setInsertPolicy(QComboBox::NoInsert);
    comboBox1_->setGeometry(16, 22, 225, 24);

    button1_ = new QPushButton(QStringLiteral("确定"), this);
    button1_->setObjectName("Button1");
    button1_->setGeometry(56, 72, 75, 25);
    button1_->setDefault(true);

    button2_ = new QPushButton(QStringLiteral("关闭"), this);
    button2_->setObjectName("Button2");
    button2_->setGeometry(148, 72, 75, 25);

    connect(button1_, &QPushButton::clicked, this, &BookChooserWindow::Button1Click);
    connect(button2_, &QPushButton::clicked, this, &QWidget::close);
}

void BookChooserWindow::FormShow() {
    move(BelowBar(bar_));
    FillBookCombo(comboBox1_, bar_);
}

void BookChooserWindow::Button1Click() {
    ConfirmBookChoice(bar_, BookComboText(comboBox1_));
    close();
}

}  // namespace wl
