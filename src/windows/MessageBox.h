#pragma once

// Message boxes and file dialogs behind one wrapper with a test hook, so
// that widget tests never block on a modal box.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "base/Notifier.h"

class QWidget;

namespace wl {

class MessageBox {
  public:
    struct Record {
        std::string text;  // UTF-8
        std::string caption;
        MsgIcon icon;
    };

    // A modal box with an OK button, owned by owner (may be null).
    static void Show(QWidget* owner, std::string_view text, std::string_view caption, MsgIcon icon);

    // Tests: while a recorder is set, boxes are appended to it, not shown.
    static void SetRecorder(std::vector<Record>* recorder);
};

class FileDialog {
  public:
    // Empty when the user cancels.
    static QString GetOpenFileName(QWidget* owner, const QString& filter);
    // directory: where the dialog opens (empty: the current folder).
    static QString GetSaveFileName(QWidget* owner, const QString& filter,
                                   const QString& defaultSuffix, const QString& directory = {});
    // Tests: the directory the last save dialog was asked to open in.
    static QString LastSaveDirectory();

    // Tests: the next dialog returns name at once instead of showing
    // (an empty name acts as a cancel).
    static void SetNextFileName(const QString& name);
};

// The Notifier of the Qt program: boxes owned by a fixed window.
class QtNotifier : public Notifier {
  public:
    explicit QtNotifier(QWidget* owner) : owner_(owner) {}
    void Message(std::string_view text, std::string_view caption, MsgIcon icon) override;

  private:
    QWidget* owner_;
};

}  // namespace wl
