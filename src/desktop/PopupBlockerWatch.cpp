#include "desktop/PopupBlockerWatch.h"

#include <QSocketNotifier>
#include <utility>

#include "desktop/PopupBlocker.h"

namespace wl {

namespace {

constexpr int kCheckIntervalMs = 10;

}  // namespace

PopupBlockerWatch::PopupBlockerWatch(QObject* parent, WindowSystemFactory makeWindows)
    : QObject(parent), makeWindows_(std::move(makeWindows)) {
    checkTimer_.setInterval(kCheckIntervalMs);
    connect(&checkTimer_, &QTimer::timeout, this, [this] { Tick(); });
}

PopupBlockerWatch::~PopupBlockerWatch() { Close(); }

void PopupBlockerWatch::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on)
        Open();
    else
        Close();
}

void PopupBlockerWatch::Close() {
    notifier_.reset();
    connection_.reset();
    frames_ = 0;
    UpdateCheck();
}

// The check runs while a browser frame exists; its window system lives only
// as long, so no connection of it collects events while there is none.
void PopupBlockerWatch::UpdateCheck() {
    if (enabled_ && connection_ && frames_ > 0) {
        if (!windows_ && makeWindows_) windows_ = makeWindows_();
        if (!checkTimer_.isActive()) {
            checkTimer_.start();
            Tick();  // the frame may already be a pop-up: do not wait a period
        }
    } else {
        checkTimer_.stop();
        windows_.reset();
    }
}

void PopupBlockerWatch::Tick() {
    if (windows_) PopupBlockerTick(*windows_);
    AfterTick();
}

}  // namespace wl
