#pragma once

// The window-system side of capture that differs per platform (x11/,
// win32/): the pointer's position, the window under a screen point, the
// capture library's report message and reading that report off the native
// events Qt hands on. All calls come from the GUI thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "capture/CaptureDriver.h"

namespace wl {

class DisplayConnection;

class WindowQuery {
  public:
    // X11: queries go over connection, which must outlive this object.
    // Windows needs none and leaves it unused.
    explicit WindowQuery(DisplayConnection& connection);

    // The queries can be answered (X11: the connection is open).
    bool IsOpen() const;

    // The pointer's position on the screen; false when it cannot be read
    // (no display, the pointer on another screen, a secure desktop).
    bool PointerPosition(CapturePoint& p);

    // The deepest window at p that carries a class (X11: WM_CLASS; Windows:
    // the deepest visible control there): its class name and its rectangle
    // in screen coordinates.
    bool WindowAt(CapturePoint p, WindowUnderPoint& out);

    // The number of the report message: an atom on X11, a registered
    // window message on Windows; 0 on failure.
    std::uint32_t RegisterMessage(const char* name);

    // Qt's name of the platform where capture works ("xcb", "windows").
    static const char* QtPlatform();

    // Whether a native event Qt hands on (eventType as Qt names it) is the
    // report message to window; then status is its word: 0 text ready, 1
    // none.
    static bool ReadReport(std::string_view eventType, const void* event, unsigned long window,
                           std::uint32_t message, long& status);

    // The library's path as the loader takes it (absolute, or refused).
    static std::string LibraryPathForLoader(const std::string& path);

  private:
    DisplayConnection& connection_;
};

}  // namespace wl
