/*
 * Creates and shows a system tray icon owned by this object, and turns the icon's activations into
 * the two request signals.
 */
#include "app/TrayIcon.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

namespace wl {

TrayIcon::TrayIcon(const QIcon& icon, QMenu* menu, QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(icon, this)) {
    icon_->setToolTip(QStringLiteral("飞羽词卡"));
    if (menu != nullptr) icon_->setContextMenu(menu);
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                switch (reason) {
                    case QSystemTrayIcon::Context:
                        // A context menu of the icon shows by itself.
                        if (icon_->contextMenu() == nullptr)
                            emit ContextMenuRequested(QCursor::pos());
                        break;
                    case QSystemTrayIcon::Trigger:
                    // A single click and a double click both emit ActivationRequested.
                    case QSystemTrayIcon::DoubleClick:
                        emit ActivationRequested();
                        break;
                    default:
                        break;
                }
            });
    icon_->show();
}

TrayIcon::~TrayIcon() {
    icon_->hide();
    // icon_ is a child of this object and is deleted after this destructor; detaching first leaves
    // the caller's menu unattached to the dying icon.
    icon_->setContextMenu(nullptr);
}

}  // namespace wl
