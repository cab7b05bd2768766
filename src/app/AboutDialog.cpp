/*
 * Builds the About box as a fixed-size dialog whose widgets are all placed by hand: an icon drawn
 * by AppIconPixmap, six text labels laid out from one table, and a default button that accepts the
 * dialog. No layout manager is used, so every position and size below is in pixels within the
 * dialog.
 */
#include "app/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "app/AppIcon.h"
#include "app/ErrorReportDialog.h"

namespace wl {

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("aboutDialog");
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(318, 172);
    // An explicit move marks the dialog as placed, so Qt does not centre it over its parent when
    // it is shown.
    move(344, 137);
    setAutoFillBackground(true);
    // A fixed grey with fixed black text, whatever the desktop's palette.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(207, 207, 207));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    QFont f;
    // The families are tried in order and the first one installed is used; a pixel size keeps the
    // text height the same whatever the screen's DPI.
    f.setFamilies(
        {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setPixelSize(12);
    setFont(f);

    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName("iconLabel");
    // The 25 by 25 geometry matches the pixmap size requested, so the icon is neither cropped nor
    // padded.
    iconLabel->setGeometry(16, 24, 25, 25);
    iconLabel->setPixmap(AppIconPixmap(25));

    struct Text {
        const char* name;
        int x, y;
        QString text;
    };
    const Text texts[] = {
        {"productLabel", 72, 16, QStringLiteral("飞羽词卡、V2.0")},
        {"copyrightLabel", 72, 30, QStringLiteral("Copyright (C) 2026 The Wordlark developers")},
        {"homePageCaptionLabel", 72, 56, QStringLiteral("飞羽词卡主页:")},
        {"homePageLabel", 80, 70, QString::fromLatin1(kHomePage)},
        {"contactCaptionLabel", 72, 96, QStringLiteral("联系我们Email:")},
        {"contactLabel", 80, 110, QString::fromLatin1(kSupportAddress)},
    };
    // Each label's x and y are its top-left corner, and adjustSize then fits the label to its
    // text. NoTextInteraction keeps the text from being selected.
    for (const Text& t : texts) {
        auto* label = new QLabel(t.text, this);
        label->setObjectName(QLatin1String(t.name));
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->move(t.x, t.y);
        label->adjustSize();
    }

    okButton_ = new QPushButton(QStringLiteral("确 定"), this);
    okButton_->setObjectName("okButton");
    okButton_->setGeometry(136, 136, 57, 25);
    // As the default button it is pressed by Enter, and its click accepts the dialog.
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace wl
