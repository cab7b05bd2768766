/*
 * Implements the Dialogs interface with Qt message boxes and file dialogs, taking UTF-8 text for
 * captions and messages.
 */
#include "windows/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace wl {
namespace {

QString FromUtf8(std::string_view s) {
    // Passing the explicit size means the string_view does not need a terminating null.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QMessageBox::Icon QtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::NoIcon:
            return QMessageBox::NoIcon;
        case MsgIcon::Information:
            break;
    }
    // Information is also the result for any value outside the enum.
    return QMessageBox::Information;
}

}  // namespace

void QtDialogs::MessageFor(QWidget* owner, std::string_view text, std::string_view caption,
                           MsgIcon icon) {
    QMessageBox box(QtIcon(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::Ok,
                    owner != nullptr ? owner : defaultOwner_);
    box.exec();
}

QString QtDialogs::OpenFileName(QWidget* owner, const QString& filter, const QString& directory) {
    return QFileDialog::getOpenFileName(owner, QString(), directory, filter);
}

QString QtDialogs::SaveFileName(QWidget* owner, const QString& filter, const QString& defaultSuffix,
                                const QString& directory) {
    QFileDialog dialog(owner, QString(), directory, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // An empty string means cancelled or nothing selected. The default suffix is added by the
    // dialog to a name typed without one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace wl
