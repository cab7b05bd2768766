#include "windows/ToolWindowStyle.h"

#include <QEvent>
#include <QPainter>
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
    QWidget* window = bar.BarWidget();
    if (window == nullptr) return {};
    const QRect frame = window->frameGeometry();
    return {frame.left(), frame.top() + frame.height()};
}

QPixmap StopDiscPixmap(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(QPen(QColor(128, 0, 0), 1));
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QRectF(1.5, 1.5, s - 3, s - 3));
    // The cross spans the middle third, its stroke an eighth of the size.
    p.setPen(QPen(Qt::white, s / 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s / 3, s / 3), QPointF(s * 2 / 3, s * 2 / 3));
    p.drawLine(QPointF(s * 2 / 3, s / 3), QPointF(s / 3, s * 2 / 3));
    return pm;
}

Qt::WindowFlags CloseOnlyTitle() {
    return Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

namespace {

// Waits for the frame after the first show, then takes it off the size.
// The resize waits until the window manager has put the window where it
// belongs (a resize sent before that can carry a stale position), and the
// position is checked for a short while afterwards.
class OuterSizeKeeper : public QObject {
  public:
    OuterSizeKeeper(QWidget* w, QSize outer, std::function<QPoint()> where)
        : QObject(w), window_(w), outer_(outer), where_(std::move(where)) {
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
        ++tries_;
        const QRect outer = window_->frameGeometry();
        if (resized_) {
            if (outer.topLeft() != where_()) window_->move(where_());
            if (tries_ >= kSettleTicks) deleteLater();  // once: later sizes are the user's
            return;
        }
        const QSize frame = outer.size() - window_->size();
        const bool framed = frame.width() > 0 || frame.height() > 0;
        if (framed && (outer.topLeft() == where_() || tries_ >= kMaxTicks / 2)) {
            window_->resize(outer_ - frame);
            resized_ = true;
            tries_ = 0;
        } else if (tries_ >= kMaxTicks) {
            timer_.stop();  // no frame (yet): try again at the next show
        }
    }

    static constexpr int kMaxTicks = 50;
    static constexpr int kSettleTicks = 10;
    QWidget* window_;
    QSize outer_;
    std::function<QPoint()> where_;
    QTimer timer_;
    int tries_ = 0;
    bool resized_ = false;
};

}  // namespace

void SetOuterSize(QWidget* w, QSize outer, std::function<QPoint()> where) {
    w->resize(outer);
    new OuterSizeKeeper(w, outer, std::move(where));
}

}  // namespace wl
