// The single-instance lock on X11: a selection of the display, owned by a
// small window; without a display, the lock file of posix/FileLock.h.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cctype>

#include "platform/DisplayConnection.h"
#include "platform/SingleInstance.h"
#include "platform/posix/FileLock.h"

namespace wl {

namespace {

std::string SelectionName(const std::string& name, int screen) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper + "_S" + std::to_string(screen);
}

// Takes the selection of the program's screen unless some screen of the
// display has an owner already. The server is grabbed meanwhile, so of two
// copies starting together exactly one sees no owner. The owning window,
// or None when another copy holds the lock.
Window OwnSelection(Display* display, const std::string& name) {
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
    if (!owned) XDestroyWindow(display, window);
    XSync(display, False);
    return owned ? window : None;
}

}  // namespace

SingleInstance::SingleInstance(const std::string& name, DisplayConnection& display) {
    Acquire(name, &display);
}

SingleInstance::SingleInstance(const std::string& name) {
    ownDisplay_ = std::make_unique<DisplayConnection>();
    Acquire(name, ownDisplay_.get());
    // A refused lock keeps no connection.
    if (!acquired_) ownDisplay_.reset();
}

void SingleInstance::Acquire(const std::string& name, DisplayConnection* display) {
    if (display != nullptr && display->IsOpen()) {
        // The selection stays as long as its window: the server frees it
        // when the window or its connection goes.
        window_ = OwnSelection(display->XDisplay(), name);
        acquired_ = window_ != None;
        if (acquired_) display_ = display;
        return;
    }
    fd_ = LockDisplayFile(name, acquired_);
}

SingleInstance::~SingleInstance() {
    if (display_ != nullptr && window_ != None) {
        XDestroyWindow(display_->XDisplay(), window_);
        XFlush(display_->XDisplay());
    }
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace wl
