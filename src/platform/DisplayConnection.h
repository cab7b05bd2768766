#pragma once

// The program's own connection to the display server, opened once by main()
// and lent by reference to the parts that ask it about other programs'
// windows: the single-instance lock, the window system of the desktop
// utilities and the pointer queries of screen capture. All of them run on
// the GUI thread; the connection is never used from another thread.
//
// X11 (x11/): an Xlib connection to the display DISPLAY names. Errors on it
// (mostly a window that vanished between two requests) never end the
// program: they are counted and otherwise ignored, while errors on other
// Xlib connections of the process go to the handler installed before. Open
// it after the toolkit has started, so that no later start-up replaces that
// handler. Windows and builds without X11 (none/): never open; the users
// take their own paths there.

#include <string>

struct _XDisplay;

namespace wl {

class DisplayConnection {
  public:
    // Opens the display; check IsOpen().
    DisplayConnection();
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    bool IsOpen() const { return display_ != nullptr; }

    // The Xlib display; null when not open.
    _XDisplay* XDisplay() const { return display_; }

    // The number of errors the server has reported on this connection so
    // far, after every request sent has been answered. Two counts around a
    // few requests tell whether one of them failed.
    unsigned long SyncedErrorCount();

  private:
    _XDisplay* display_ = nullptr;
};

}  // namespace wl
