#include "app/TrayIcon.h"

#include <QCursor>
#include <QSystemTrayIcon>

namespace wl {

TrayIcon::TrayIcon(const QIcon& icon, QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(icon, this)) {
    icon_->setToolTip(QStringLiteral("飞羽词卡"));
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Context)
                    emit ContextMenuRequested(QCursor::pos());
                else if (reason == QSystemTrayIcon::DoubleClick)
                    emit ActivationRequested();
            });
    icon_->show();
}

TrayIcon::~TrayIcon() { icon_->hide(); }

}  // namespace wl
