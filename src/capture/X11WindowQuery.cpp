#include "capture/X11WindowQuery.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wl {

namespace {

// Windows may vanish between two requests; such an error must not end the
// program, so the calls below run with a handler that only notes it.
bool g_failed = false;

int NoteError(Display*, XErrorEvent*) {
    g_failed = true;
    return 0;
}

class ErrorTrap {
  public:
    explicit ErrorTrap(Display* d) : display_(d) {
        XSync(display_, False);
        g_failed = false;
        old_ = XSetErrorHandler(NoteError);
    }
    ~ErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(old_);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    bool Failed() {
        XSync(display_, False);
        return g_failed;
    }

  private:
    Display* display_;
    XErrorHandler old_;
};

}  // namespace

X11WindowQuery::X11WindowQuery() : display_(XOpenDisplay(nullptr)) {}

X11WindowQuery::~X11WindowQuery() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

bool X11WindowQuery::PointerPosition(CapturePoint& p) {
    if (display_ == nullptr) return false;
    ErrorTrap trap(display_);
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    const Bool same = XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rx, &ry,
                                    &wx, &wy, &mask);
    if (!same || trap.Failed()) return false;
    p = CapturePoint{rx, ry};
    return true;
}

bool X11WindowQuery::WindowAt(CapturePoint p, WindowUnderPoint& out) {
    if (display_ == nullptr) return false;
    ErrorTrap trap(display_);
    const Window root = DefaultRootWindow(display_);
    Window w = root;
    Window found = 0;
    std::string foundClass;
    for (int depth = 0; depth < 64; ++depth) {
        XClassHint hint{};
        if (w != root && XGetClassHint(display_, w, &hint) != 0) {
            found = w;
            foundClass = hint.res_class != nullptr ? hint.res_class : "";
            if (hint.res_name != nullptr) XFree(hint.res_name);
            if (hint.res_class != nullptr) XFree(hint.res_class);
        }
        Window child = 0;
        int cx = 0, cy = 0;
        if (!XTranslateCoordinates(display_, root, w, p.x, p.y, &cx, &cy, &child) || child == 0)
            break;
        w = child;
    }
    if (found == 0 || trap.Failed()) return false;

    XWindowAttributes attr{};
    Window dummy = 0;
    int left = 0, top = 0;
    if (!XGetWindowAttributes(display_, found, &attr) ||
        !XTranslateCoordinates(display_, found, root, 0, 0, &left, &top, &dummy) || trap.Failed())
        return false;
    out.className = foundClass;
    out.rect = CaptureRect{left, top, left + attr.width, top + attr.height};
    return true;
}

unsigned long X11WindowQuery::InternAtom(const char* name) {
    if (display_ == nullptr) return 0;
    return XInternAtom(display_, name, False);
}

}  // namespace wl
