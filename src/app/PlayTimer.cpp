#include "app/PlayTimer.h"

#include <limits>

namespace wl {

PlayTimer::PlayTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PlayTimer::timeout);
}

void PlayTimer::SetInterval(std::uint32_t ms) {
    interval_ = ms;
    Update();
}

void PlayTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Update();
}

void PlayTimer::Update() {
    timer_.stop();
    if (!enabled_ || interval_ == 0) return;
    // QTimer takes an int; longer intervals than ~24 days are cut to that.
    constexpr auto kMax = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    timer_.start(static_cast<int>(interval_ > kMax ? kMax : interval_));
}

}  // namespace wl
