// Capture's window queries on X11, over the program's Xlib connection, and
// the report arriving as an X ClientMessage through Qt's xcb events.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <filesystem>

#include "capture/WindowQuery.h"
#include "platform/DisplayConnection.h"

namespace wl {

namespace {

// Windows may vanish between two requests. The connection's own handler
// keeps such an error from ending the program; the count it keeps tells
// whether one of the requests in scope failed.
class ErrorScope {
  public:
    // Takes the count when the scope is built. Failed compares against it later: a count of 3 at
    // entry and 4 afterwards means one of the requests made in between failed.
    explicit ErrorScope(DisplayConnection& connection)
        : connection_(connection), before_(connection.SyncedErrorCount()) {}
    bool Failed() { return connection_.SyncedErrorCount() != before_; }

  private:
    DisplayConnection& connection_;
    unsigned long before_;
};

}  // namespace

WindowQuery::WindowQuery(DisplayConnection& connection) : connection_(connection) {}

bool WindowQuery::IsOpen() const { return connection_.IsOpen(); }

bool WindowQuery::PointerPosition(CapturePoint& p) {
    Display* display = connection_.XDisplay();
    if (display == nullptr) return false;
    ErrorScope trap(connection_);
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    const Bool same = XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rx, &ry,
                                    &wx, &wy, &mask);
    // XQueryPointer returns False when the pointer is on another screen. rx and ry are root
    // coordinates, which is why they are used.
    if (!same || trap.Failed()) return false;
    p = CapturePoint{rx, ry};
    return true;
}

bool WindowQuery::WindowAt(CapturePoint p, WindowUnderPoint& out) {
    Display* display = connection_.XDisplay();
    if (display == nullptr) return false;
    ErrorScope trap(connection_);
    const Window root = DefaultRootWindow(display);
    Window w = root;
    Window found = 0;
    std::string foundClass;
    // Walks down from the root, at each step asking for the child of w that holds the point. The
    // deepest window with a class hint wins: if root holds frame (hinted), frame holds client
    // (hinted), and client holds inner (no hint), the result is client. The walk stops after 64
    // levels.
    for (int depth = 0; depth < 64; ++depth) {
        XClassHint hint{};
        // The root is never taken, even if it has a hint. res_class is copied into foundClass
        // before XFree releases it.
        if (w != root && XGetClassHint(display, w, &hint) != 0) {
            found = w;
            foundClass = hint.res_class != nullptr ? hint.res_class : "";
            if (hint.res_name != nullptr) XFree(hint.res_name);
            if (hint.res_class != nullptr) XFree(hint.res_class);
        }
        Window child = 0;
        int cx = 0, cy = 0;
        // A child of 0 means no child of w holds the point, so w is the bottom of the stack.
        if (!XTranslateCoordinates(display, root, w, p.x, p.y, &cx, &cy, &child) || child == 0)
            break;
        w = child;
    }
    // A request that failed anywhere in the walk discards the result, because a window may have
    // gone away.
    if (found == 0 || trap.Failed()) return false;

    XWindowAttributes attr{};
    Window dummy = 0;
    int left = 0, top = 0;
    // The window's own (0,0) translated to the root gives its screen origin. With left 100, top 50
    // and a 640 by 480 window, the rect is {100, 50, 740, 530}.
    if (!XGetWindowAttributes(display, found, &attr) ||
        !XTranslateCoordinates(display, found, root, 0, 0, &left, &top, &dummy) || trap.Failed())
        return false;
    out.className = foundClass;
    out.rect = CaptureRect{left, top, left + attr.width, top + attr.height};
    return true;
}

std::uint32_t WindowQuery::RegisterMessage(const char* name) {
    Display* display = connection_.XDisplay();
    if (display == nullptr) return 0;
    // With only_if_exists False the atom is created when it is missing, so both sides that intern
    // the same name get the same nonzero atom. 0 means no display, and ReadReport never matches a
    // message of 0.
    return static_cast<std::uint32_t>(XInternAtom(display, name, False));
}

const char* WindowQuery::QtPlatform() { return "xcb"; }

bool WindowQuery::ReadReport(std::string_view eventType, const void* event, unsigned long window,
                             std::uint32_t message, long& status) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* ev = static_cast<const xcb_generic_event_t*>(event);
    // The high bit of response_type marks events sent with SendEvent, so it is masked off to let a
    // sent ClientMessage match.
    if ((ev->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* cm = reinterpret_cast<const xcb_client_message_event_t*>(ev);
    if (cm->window != window || message == 0 || cm->type != message) return false;
    // The status is the first 32-bit data word of the message.
    status = static_cast<long>(cm->data.data32[0]);
    return true;
}

std::string WindowQuery::LibraryPathForLoader(const std::string& path) {
    // A relative path is resolved against the working directory, and lexical normalizing removes
    // "." and ".." without touching the disk. For example, "lib/../x.so" run from /opt becomes
    // "/opt/x.so".
    return std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
}

}  // namespace wl
