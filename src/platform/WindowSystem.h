#pragma once

// The few operations on other programs' windows that the desktop utilities
// need: the active window, captions as GBK bytes, window search by class,
// screen rectangles and close requests. One backend per window system
// (x11/, win32/), an in-memory one for tests (fake/), and a do-nothing one
// where no window system can be reached.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

// A window of the window system; 0 means none.
using WindowId = std::uintptr_t;

struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class WindowSystem {
  public:
    virtual ~WindowSystem() = default;

    // The window the user works in: the active window of the foreground
    // program. 0 when there is none.
    virtual WindowId ActiveWindow() = 0;

    // The caption as GBK bytes, cut with CutGbk to at most count - 1 bytes
    // (count 254 gives at most 253). Empty when the window has no caption or
    // does not exist.
    virtual std::string Caption(WindowId window, int count) = 0;

    // Sets the caption from GBK bytes. A window that no longer exists is
    // left alone.
    virtual void SetCaption(WindowId window, const std::string& gbk) = 0;

    // The first top-level window of the class, topmost first; 0 if none.
    virtual WindowId FindTopLevel(std::string_view className) = 0;

    // The first direct child of parent of the class, topmost first; 0 if none.
    virtual WindowId FindChild(WindowId parent, std::string_view className) = 0;

    // The window's rectangle in screen coordinates; empty if it does not exist.
    virtual std::optional<WindowRect> ScreenRect(WindowId window) = 0;

    // Asks the window to close (posted; the result is not known).
    virtual void PostClose(WindowId window) = 0;
};

class DisplayConnection;

// The backend of this platform over the program's connection, which must
// outlive it: X11 when the connection is open (Windows: Win32), otherwise
// one whose operations do nothing. Only one window system reads the events
// of a connection: a second one on the same connection would take the
// other's reports of window-list changes.
std::unique_ptr<WindowSystem> CreateWindowSystem(DisplayConnection& connection);

// The same on a connection of its own, opened here and closed with the
// backend (the pop-up blocker's check, tests and benchmarks).
std::unique_ptr<WindowSystem> CreateWindowSystem();

// A backend that finds no window and changes nothing.
std::unique_ptr<WindowSystem> CreateNullWindowSystem();

}  // namespace wl
