#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#ifdef WL_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace wl {

namespace {

// The display the program shows on, as part of a file name: one copy per
// display, as one copy per session elsewhere. ":1" and ":1.0" are one display.
std::string DisplayKey() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string display = (x != nullptr && x[0] != '\0')               ? x
                          : (wayland != nullptr && wayland[0] != '\0') ? wayland
                                                                       : "";
    const auto colon = display.rfind(':');
    if (colon != std::string::npos) {
        const auto dot = display.find('.', colon);
        if (dot != std::string::npos) display.resize(dot);
    }
    std::replace(display.begin(), display.end(), '/', '_');
    return display;
}

std::string LockPath(const std::string& name) {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = (dir != nullptr && dir[0] != '\0') ? dir : "/tmp";
    const std::string display = DisplayKey();
    return folder + "/" + name + (display.empty() ? "" : "-" + display) + ".lock";
}

#ifdef WL_HAVE_X11
std::string SelectionName(const std::string& name, int screen) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper + "_S" + std::to_string(screen);
}

// Takes the selection of the program's screen unless some screen of the
// display has an owner already. The server is grabbed meanwhile, so of two
// copies starting together exactly one sees no owner.
bool OwnSelection(Display* display, const std::string& name) {
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window window = XCreateWindow(display, root, -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                                        CopyFromParent, CWOverrideRedirect, &attributes);
    XGrabServer(display);
    bool free = true;
    for (int s = 0; s < ScreenCount(display) && free; ++s)
        free = XGetSelectionOwner(
                   display, XInternAtom(display, SelectionName(name, s).c_str(), False)) == None;
    const Atom own = XInternAtom(display, SelectionName(name, screen).c_str(), False);
    if (free) XSetSelectionOwner(display, own, window, CurrentTime);
    const bool owned = free && XGetSelectionOwner(display, own) == window;
    XUngrabServer(display);
    XSync(display, False);
    return owned;
}
#endif

}  // namespace

SingleInstance::SingleInstance(const std::string& name) {
#ifdef WL_HAVE_X11
    const char* x = std::getenv("DISPLAY");
    if (x != nullptr && x[0] != '\0') {
        if (Display* display = XOpenDisplay(nullptr)) {
            // The connection stays open as long as the lock is held: the
            // selection goes with it.
            acquired_ = OwnSelection(display, name);
            if (acquired_)
                display_ = display;
            else
                XCloseDisplay(display);
            return;
        }
    }
#endif
    fd_ = ::open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        // No lock file can be made: run rather than refuse to start.
        acquired_ = true;
        return;
    }
    // The kernel drops an flock when the process ends, even after a crash.
    acquired_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

SingleInstance::~SingleInstance() {
#ifdef WL_HAVE_X11
    if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
#endif
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace wl
