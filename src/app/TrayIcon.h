#pragma once

// TrayIcon: the bar's icon in the notification area, with the hint
// "飞羽词卡". The command menu is its context menu, so that trays speaking
// the StatusNotifierItem protocol export it and XEmbed trays show it on a
// right click; without a menu the context request asks for one at the
// pointer. A click or a double click asks to bring the bar to the front.
// Shown while it exists.

#include <QObject>
#include <QPoint>

class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace wl {

class TrayIcon : public QObject {
    Q_OBJECT
  public:
    // menu may be null; it must outlive the tray icon.
    TrayIcon(const QIcon& icon, QMenu* menu, QObject* parent);
    ~TrayIcon() override;

    QSystemTrayIcon* SystemIcon() const { return icon_; }

  signals:
    void ActivationRequested();
    void ContextMenuRequested(const QPoint& globalPos);

  private:
    QSystemTrayIcon* icon_;
};

}  // namespace wl
