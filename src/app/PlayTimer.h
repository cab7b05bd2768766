#pragma once

// A message-loop timer with the two properties the player relies on: it runs
// only while enabled with a non-zero interval (a QTimer with interval 0 would
// fire continuously), and changing the interval or enabling it starts its
// period afresh.

#include <QObject>
#include <QTimer>
#include <cstdint>

namespace wl {

class PlayTimer : public QObject {
    Q_OBJECT
  public:
    explicit PlayTimer(QObject* parent = nullptr);

    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t ms);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Enabled with a non-zero interval: ticks will come.
    bool Running() const { return timer_.isActive(); }

  signals:
    void timeout();

  private:
    void Update();

    QTimer timer_;
    std::uint32_t interval_ = 1000;
    bool enabled_ = false;
};

}  // namespace wl
