#pragma once

// Drives the pop-up blocker without waking the process while there is
// nothing to block. While enabled it keeps a connection of its own to the X
// server and listens for changes of the window manager's client list (or,
// without an EWMH window manager, for top-level windows coming and going).
// The 10 ms check (PopupBlockerTick) runs only while at least one client
// window of class "CabinetWClass" exists; otherwise no timer runs at all.
// Disabled, it holds no connection and no timer. Without an X display,
// enabling it does nothing. On Windows a WinEvent hook on window creation
// (FrameWatchWin32) takes the place of the X connection.

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/WindowSystem.h"

class QSocketNotifier;

namespace wl {

class PopupBlockerWatch : public QObject {
    Q_OBJECT

  public:
    using WindowSystemFactory = std::function<std::unique_ptr<WindowSystem>()>;

    // The check runs on a window system made by makeWindows whenever a
    // browser frame appears, and dropped when the last one is gone.
    // By default on a connection of its own (see the top of this file).
    explicit PopupBlockerWatch(
        QObject* parent = nullptr,
        WindowSystemFactory makeWindows = [] { return CreateWindowSystem(); });
    ~PopupBlockerWatch() override;

    PopupBlockerWatch(const PopupBlockerWatch&) = delete;
    PopupBlockerWatch& operator=(const PopupBlockerWatch&) = delete;

    // Switches the blocker on or off; switching to the current state does
    // nothing.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }

    // The state seen from outside, for tests and diagnostics.
    bool Connected() const;  // the watch's own X connection is open
    bool CheckRunning() const { return checkTimer_.isActive(); }
    int BrowserFrames() const { return frames_; }  // "CabinetWClass" clients seen

  private:
    // What watches the windows, per platform (x11/, win32/, none/).
    struct Connection;
    struct ConnectionDeleter {
        void operator()(Connection* connection) const;
    };

    void Open();
    void Close();
    void ReadEvents();
    void Rescan();
    void UpdateCheck();
    void Tick();
    void AfterTick();  // the platform's part of a tick

    WindowSystemFactory makeWindows_;
    bool enabled_ = false;
    int frames_ = 0;
    std::unique_ptr<Connection, ConnectionDeleter> connection_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<WindowSystem> windows_;
    QTimer checkTimer_;
};

}  // namespace wl
