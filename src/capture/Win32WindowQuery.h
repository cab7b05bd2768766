#pragma once

// Pointer position, the window under a screen point and the registered
// report message on Windows: the Win32 counterpart of X11WindowQuery. All
// calls come from the GUI thread.

#include <cstdint>

#include "capture/CaptureDriver.h"

namespace wl {

class Win32WindowQuery {
  public:
    bool IsOpen() const { return true; }

    // The pointer's position on the screen; false when it cannot be read
    // (on a secure desktop, for one).
    bool PointerPosition(CapturePoint& p);

    // The window at p (the deepest visible control there): its class name
    // and its rectangle in screen coordinates.
    bool WindowAt(CapturePoint p, WindowUnderPoint& out);

    // The number of a registered window message; 0 on failure.
    std::uint32_t RegisterMessage(const char* name);
};

}  // namespace wl
