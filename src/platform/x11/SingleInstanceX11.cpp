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

// The selection's window on its connection (the lock's own, or the program's),
// or the lock file where no display was reached.
struct SingleInstance::Held {
    std::unique_ptr<DisplayConnection> ownDisplay;
    DisplayConnection* display = nullptr;
    Window window = None;
    int fd = -1;

    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        // The server frees the selection with its window.
        if (display != nullptr && window != None) {
            XDestroyWindow(display->XDisplay(), window);
            XFlush(display->XDisplay());
        }
        if (fd >= 0) ::close(fd);
    }

    bool Acquire(const std::string& name, DisplayConnection* on) {
        if (on != nullptr && on->IsOpen()) {
            window = OwnSelection(on->XDisplay(), name);
            if (window != None) display = on;
            return window != None;
        }
        bool acquired = false;
        fd = LockDisplayFile(name, acquired);
        return acquired;
    }
};

SingleInstance::SingleInstance(const std::string& name, DisplayConnection& display)
    : held_(std::make_unique<Held>()) {
    acquired_ = held_->Acquire(name, &display);
}

SingleInstance::SingleInstance(const std::string& name) : held_(std::make_unique<Held>()) {
    held_->ownDisplay = std::make_unique<DisplayConnection>();
    acquired_ = held_->Acquire(name, held_->ownDisplay.get());
    // A refused lock keeps no connection.
    if (!acquired_) held_->ownDisplay.reset();
}

SingleInstance::~SingleInstance() = default;

}  // namespace wl
