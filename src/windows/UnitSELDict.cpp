/*
 * A small tool window for choosing a word book, kept on top of the bar's window. The constructor
 * lays out an editable combo box with confirm and close buttons. FormShow places the window below
 * the bar and fills the combo from the bar's dictionary store, keeping each name's GBK bytes as
 * item data. Button1Click turns the picked or typed name into GBK bytes, passes them to
 * ConfirmBookChoice and closes the window.
 */
#include "windows/UnitSELDict.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "base/Gbk.h"
#include "windows/BarHost.h"
#include "windows/BookChooser.h"
#include "windows/SteeringStyle.h"
#include "wordbook/DictDB.h"

namespace wl {
namespace {

// Converts GBK bytes to a QString by way of UTF-8.
QString FromGbk(const std::string& gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }

}  // namespace

TFrmSelDict::TFrmSelDict(BarHost& bar)
    : QWidget(bar.BarWindow(), Qt::Tool | Qt::WindowStaysOnTopHint | CloseOnlyTitle()), bar_(bar) {
    // Closing deletes the widget, whether it is closed from the title bar or by the close button.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("选择词库"));
    SetOuterSize(this, {280, 126});

    groupBox1_ = new QGroupBox(QStringLiteral("词库"), this);
    groupBox1_->setObjectName("GroupBox1");
    groupBox1_->setGeometry(8, 4, 264, 57);

    comboBox1_ = new QComboBox(groupBox1_);
    comboBox1_->setObjectName("ComboBox1");
    comboBox1_->setEditable(true);
    // Typed text is never added as an item, so in Button1Click the edit text can differ from the
    // current item's text.
    comboBox1_->setInsertPolicy(QComboBox::NoInsert);
    comboBox1_->setGeometry(16, 22, 225, 24);

    button1_ = new QPushButton(QStringLiteral("确定"), this);
    button1_->setObjectName("Button1");
    button1_->setGeometry(56, 72, 75, 25);
    button1_->setDefault(true);

    button2_ = new QPushButton(QStringLiteral("关闭"), this);
    button2_->setObjectName("Button2");
    button2_->setGeometry(148, 72, 75, 25);

    connect(button1_, &QPushButton::clicked, this, &TFrmSelDict::Button1Click);
    connect(button2_, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmSelDict::FormShow() {
    move(BelowBar(bar_));
    comboBox1_->clear();
    const TDictDB* store = bar_.DictStore();
    // With no store the combo stays empty, though a name can still be typed.
    if (store == nullptr) return;
    const BookChoices choices =
        FillBookChooser(store->BookNames, store->BookCount, bar_.State().DBName);
    for (const std::string& name : choices.names) {
        // The bytes ride along, so a picked name is used exactly as listed.
        comboBox1_->addItem(FromGbk(name), QByteArray::fromStdString(name));
    }
    comboBox1_->setCurrentIndex(choices.selected);
    // When no listed name matches, the edit text is cleared so that an earlier text cannot be
    // confirmed.
    if (choices.selected < 0) comboBox1_->setEditText(QString());
}

void TFrmSelDict::Button1Click() {
    const QString text = comboBox1_->currentText();
    const int index = comboBox1_->currentIndex();
    std::string gbk;
    // The stored bytes are used only while the edit text still equals the current item's text. If
    // "cet4" is selected and edited to "cet4x", the texts differ and the typed text is converted
    // from UTF-8 to GBK.
    if (index >= 0 && comboBox1_->itemText(index) == text) {
        gbk = comboBox1_->itemData(index).toByteArray().toStdString();
    } else {
        gbk = Utf8ToGbk(text.toStdString());
    }
    ConfirmBookChoice(bar_, gbk);
    // Because of WA_DeleteOnClose, nothing may touch the window after this call.
    close();
}

}  // namespace wl
