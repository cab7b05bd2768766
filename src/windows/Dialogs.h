#pragma once

// Message boxes and file dialogs of the Qt program. The bar, the player and
// the tool windows show them only through a Dialogs object (the bar owns a
// QtDialogs); tests hand in a recording one, so that no test blocks on a
// modal box.

#include <QString>
#include <string_view>

#include "base/Notifier.h"

class QWidget;

namespace wl {

class Dialogs : public Notifier {
  public:
    // A modal box with an OK button, owned by owner (null: the default owner).
    virtual void MessageFor(QWidget* owner, std::string_view text, std::string_view caption,
                            MsgIcon icon) = 0;
    // Empty when the user cancels. directory: where the dialog opens (empty:
    // the current folder); for SaveFileName it may end with the proposed
    // file name.
    virtual QString OpenFileName(QWidget* owner, const QString& filter,
                                 const QString& directory = QString()) = 0;
    virtual QString SaveFileName(QWidget* owner, const QString& filter,
                                 const QString& defaultSuffix, const QString& directory) = 0;

    // Notifier: a box owned by the default owner.
    void Message(std::string_view text, std::string_view caption, MsgIcon icon) override {
        MessageFor(nullptr, text, caption, icon);
    }
};

// The real boxes and dialogs; boxes without an owner of their own belong to
// defaultOwner (may be null).
class QtDialogs : public Dialogs {
  public:
    explicit QtDialogs(QWidget* defaultOwner = nullptr) : defaultOwner_(defaultOwner) {}
    void MessageFor(QWidget* owner, std::string_view text, std::string_view caption,
                    MsgIcon icon) override;
    QString OpenFileName(QWidget* owner, const QString& filter, const QString& directory) override;
    QString SaveFileName(QWidget* owner, const QString& filter, const QString& defaultSuffix,
                         const QString& directory) override;

  private:
    QWidget* defaultOwner_;
};

}  // namespace wl
