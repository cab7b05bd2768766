#pragma once

// TrayIcon: the bar's icon in the notification area, with the hint
// "飞羽词卡". Its context request asks for the command menu at the pointer;
// a double click asks to bring the bar to the front. Shown while it exists.

#include <QObject>
#include <QPoint>

class QIcon;
class QSystemTrayIcon;

namespace wl {

class TrayIcon : public QObject {
    Q_OBJECT
  public:
    TrayIcon(const QIcon& icon, QObject* parent);
    ~TrayIcon() override;

  signals:
    void ActivationRequested();
    void ContextMenuRequested(const QPoint& globalPos);

  private:
    QSystemTrayIcon* icon_;
};

}  // namespace wl
