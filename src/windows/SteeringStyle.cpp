/*
 * Holds helpers shared by the tool windows: a 宋体 font with fallbacks, the point just below the bar
 * window, and close-only title flags. SetOuterSize sets the outer size as the client size at once.
 * It then attaches a keeper that, after each show, polls every 20 ms until the window manager's
 * frame is known, and shrinks the client by that frame once.
 */
#include "windows/SteeringStyle.h"

#include <QEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "windows/BarHost.h"

namespace wl {

QFont SongFont(int pixelSize) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixelSize);
    return font;
}

QPoint BelowBar(BarHost& bar) {
    QWidget* window = bar.BarWindow();
    if (window == nullptr) return {};
    const QRect frame = window->frameGeometry();
    // For a bar window framed at (100, 50) with a size of 300 by 40, this gives (100, 90).
    return {frame.left(), frame.top() + frame.height()};
}

Qt::WindowFlags CloseOnlyTitle() {
    return Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

namespace {

// Waits for the frame after the first show, then takes it off the size.
class OuterSizeKeeper : public QObject {
  public:
    OuterSizeKeeper(QWidget* w, QSize outer) : QObject(w), window_(w), outer_(outer) {
        w->installEventFilter(this);
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, &OuterSizeKeeper::Check);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && !timer_.isActive()) {
            tries_ = 0;
            timer_.start();
        }
        return false;
    }

  private:
    void Check() {
        const QSize frame = window_->frameGeometry().size() - window_->size();
        if (frame.width() > 0 || frame.height() > 0) {
            // With an outer size of 468 by 337 and a measured 10 by 30 frame, the client becomes
            // 458 by 307.
            window_->resize(outer_ - frame);
            deleteLater();  // once: later sizes are the user's
        } else if (++tries_ >= 50) {
            timer_.stop();  // no frame (yet): try again at the next show
        }
    }

    QWidget* window_;
    QSize outer_;
    QTimer timer_;
    int tries_ = 0;
};

}  // namespace

void SetOuterSize(QWidget* w, QSize outer) {
    w->resize(outer);
    new OuterSizeKeeper(w, outer);
}

}  // namespace wl
