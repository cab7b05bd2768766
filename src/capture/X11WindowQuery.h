#pragma once

// Pointer position and the window under a screen point on X11, on a
// connection of its own. All calls come from the GUI thread.

#include "capture/CaptureDriver.h"

struct _XDisplay;

namespace wl {

class X11WindowQuery {
  public:
    X11WindowQuery();
    ~X11WindowQuery();
    X11WindowQuery(const X11WindowQuery&) = delete;
    X11WindowQuery& operator=(const X11WindowQuery&) = delete;

    bool IsOpen() const { return display_ != nullptr; }

    // The pointer's position on the screen; false when it cannot be read
    // (no display, or the pointer is on another screen).
    bool PointerPosition(CapturePoint& p);

    // The deepest window at p that carries a WM_CLASS: the class part of
    // that property and the window's rectangle in screen coordinates.
    bool WindowAt(CapturePoint p, WindowUnderPoint& out);

    // An atom of the display; 0 on failure.
    unsigned long InternAtom(const char* name);

  private:
    _XDisplay* display_ = nullptr;
};

}  // namespace wl
