// Qt's own translations: the standard buttons of message boxes and the
// widget file dialog speak the locale's language, and English under an
// English or C locale, also after a Chinese one was loaded.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "app/QtTranslations.h"

namespace {

// A button's caption without its mnemonic: "打开(&O)" -> "打开", "&Open" -> "Open".
QString Caption(const QAbstractButton* button) {
    if (button == nullptr) return QStringLiteral("<no button>");
    QString text = button->text();
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return text.remove(QLatin1Char('&')).trimmed();
}

struct Captions {
    QString ok, cancel, open, save;
};

Captions Shown() {
    Captions captions;
    QMessageBox box(QMessageBox::Information, QStringLiteral("词库"), QStringLiteral("转换完毕"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    captions.ok = Caption(box.button(QMessageBox::Ok));
    captions.cancel = Caption(box.button(QMessageBox::Cancel));

    // The widget file dialog, as the tool windows' dialogs open it.
    QFileDialog dialog(nullptr, QString(), QString(), QStringLiteral("*.txt"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    EXPECT_NE(buttons, nullptr);
    if (buttons == nullptr) return captions;
    captions.open = Caption(buttons->button(QDialogButtonBox::Open));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    captions.save = Caption(buttons->button(QDialogButtonBox::Save));
    // The dialog's cancel button must agree with the message box's.
    EXPECT_EQ(Caption(buttons->button(QDialogButtonBox::Cancel)), captions.cancel);
    return captions;
}

struct LocaleCase {
    const char* locale;
    bool loads;
    Captions expected;
};

TEST(QtTranslations, StandardButtonsSpeakTheLocalesLanguage) {
    auto& app = *QCoreApplication::instance();
    const QString zhFile = wl::QtTranslationsFolder() + QStringLiteral("/qtbase_zh_CN.qm");
    ASSERT_TRUE(QFileInfo::exists(zhFile))
        << zhFile.toStdString() << " is missing (package qt6-translations-l10n)";

    const Captions english{"OK", "Cancel", "Open", "Save"};
    const Captions chinese{"确定", "取消", "打开", "保存"};
    // Chinese after English and English after Chinese: each call replaces
    // the translations of the one before.
    const LocaleCase cases[] = {
        {"en_US", false, english},  // qtbase_en.qm is empty: nothing to install
        {"zh_CN", true, chinese},
        {"en_GB", false, english},
        {"zh_CN", true, chinese},
        {"C", false, english},      // no file for C
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(wl::LoadQtTranslations(app, QLocale(QString::fromLatin1(c.locale))), c.loads);
        const Captions shown = Shown();
        EXPECT_EQ(shown.ok, c.expected.ok);
        EXPECT_EQ(shown.cancel, c.expected.cancel);
        EXPECT_EQ(shown.open, c.expected.open);
        EXPECT_EQ(shown.save, c.expected.save);
    }
    wl::LoadQtTranslations(app, QLocale::c());
}

}  // namespace
