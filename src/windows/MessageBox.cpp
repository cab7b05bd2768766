/*
 * Shows message boxes and file dialogs through static calls that first check two file-scope test
 * hooks. A set recorder takes each box instead of showing it. A pending file name answers the next
 * open or save dialog once, without showing it. QtNotifier forwards to Show with the window it was
 * built with.
 */
#include "windows/MessageBox.h"

#include <QFileDialog>
#include <QMessageBox>
#include <optional>

namespace wl {
namespace {

std::vector<MessageBox::Record>* g_recorder = nullptr;
std::optional<QString> g_nextFileName;
QString g_lastSaveDirectory;

// Passes the size explicitly, so the view need not end in a null byte.
QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Swapping with an empty optional hands out the pending name and clears it, so a name set by
// SetNextFileName answers one dialog only.
std::optional<QString> TakeNextFileName() {
    std::optional<QString> name;
    name.swap(g_nextFileName);
    return name;
}

}  // namespace

void MessageBox::Show(QWidget* owner, std::string_view text, std::string_view caption,
                      MsgIcon icon) {
    if (g_recorder != nullptr) {
        g_recorder->push_back({std::string(text), std::string(caption), icon});
        return;
    }
    QMessageBox box(icon == MsgIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, owner);
    box.exec();
}

void MessageBox::SetRecorder(std::vector<Record>* recorder) { g_recorder = recorder; }

QString FileDialog::GetOpenFileName(QWidget* owner, const QString& filter) {
    if (auto name = TakeNextFileName()) return *name;
    return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
}

QString FileDialog::GetSaveFileName(QWidget* owner, const QString& filter,
                                    const QString& defaultSuffix, const QString& directory) {
    // Stored before the hook is checked, so a test that answers the dialog through SetNextFileName
    // still sees the directory it was asked to open in.
    g_lastSaveDirectory = directory;
    if (auto name = TakeNextFileName()) return *name;
    QFileDialog dialog(owner, QString(), directory, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString FileDialog::LastSaveDirectory() { return g_lastSaveDirectory; }

void FileDialog::SetNextFileName(const QString& name) { g_nextFileName = name; }

void QtNotifier::Message(std::string_view text, std::string_view caption, MsgIcon icon) {
    MessageBox::Show(owner_, text, caption, icon);
}

}  // namespace wl
