// The pop-up blocker's watch on Windows: a WinEvent hook on window creation.
#include <QSocketNotifier>

#include "desktop/PopupBlockerWatch.h"
#include "desktop/win32/FrameWatchWin32.h"

namespace wl {

// A WinEvent hook on window creation wakes the watch; Qt's event loop
// delivers its calls. While the check runs, each tick counts the frames
// again, which notices the last one closed.
struct PopupBlockerWatch::Connection {
    std::unique_ptr<FrameWatchWin32> frames;
};

bool PopupBlockerWatch::Connected() const { return connection_ != nullptr; }

void PopupBlockerWatch::Open() {
    auto connection = std::make_unique<Connection>();
    connection->frames = std::make_unique<FrameWatchWin32>(L"CabinetWClass", [this](int count) {
        frames_ = count;
        UpdateCheck();
    });
    if (!connection->frames->Hooked()) return;  // no hook: stay enabled, do nothing
    connection_.reset(connection.release());
    Rescan();
}

void PopupBlockerWatch::ReadEvents() {}

void PopupBlockerWatch::Rescan() {
    frames_ = connection_ ? connection_->frames->Count() : 0;
    UpdateCheck();
}

void PopupBlockerWatch::ConnectionDeleter::operator()(Connection* connection) const {
    delete connection;
}

// Wine reports no window destruction: each tick counts the frames again.
void PopupBlockerWatch::AfterTick() {
    if (connection_) connection_->frames->Recount();
}

}  // namespace wl
