#include "app/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "app/AppIcon.h"
#include "app/ErrorReportDialog.h"

namespace wl {

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(318, 172);
    move(344, 137);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(207, 207, 207));
    setPalette(pal);
    QFont f;
    f.setFamilies(
        {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setPixelSize(12);
    setFont(f);

    auto* image1 = new QLabel(this);
    image1->setGeometry(16, 24, 25, 25);
    image1->setPixmap(AppIconPixmap(25));

    struct Text {
        int x, y;
        QString text;
    };
    const Text texts[] = {
        {72, 16, QStringLiteral("飞羽词卡、V2.0")},
        {72, 30, QStringLiteral("Copyright (C) 2026 The Wordlark developers")},
        {72, 56, QStringLiteral("飞羽词卡主页:")},
        {80, 70, QString::fromLatin1(kHomePage)},
        {72, 96, QStringLiteral("联系我们Email:")},
        {80, 110, QString::fromLatin1(kSupportAddress)},
    };
    int n = 1;
    for (const Text& t : texts) {
        auto* label = new QLabel(t.text, this);
        label->setObjectName(QStringLiteral("Label%1").arg(n++));
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->move(t.x, t.y);
        label->adjustSize();
    }

    Button1 = new QPushButton(QStringLiteral("确 定"), this);
    Button1->setGeometry(136, 136, 57, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void AboutDialog::Button1Click() { accept(); }

}  // namespace wl
