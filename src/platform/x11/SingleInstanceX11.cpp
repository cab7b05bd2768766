// The single-instance lock on X11: a selection of the display, owned by a
// small window; without a display, the lock file of posix/FileLock.h. The
// owner window also names the holder's window for front requests.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cctype>

#include "platform/DisplayConnection.h"
#include "platform/SingleInstance.h"
#include "platform/posix/FileLock.h"

namespace wl {

namespace {

std::string Upper(const std::string& name) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string SelectionName(const std::string& name, int screen) {
    return Upper(name) + "_S" + std::to_string(screen);
}

Atom Intern(Display* display, const std::string& name) {
    return XInternAtom(display, name.c_str(), False);
}

// The front request's ClientMessage type and the owner window's property
// that names the window it goes to.
Atom ShowAtom(Display* display, const std::string& name) {
    return Intern(display, "_" + Upper(name) + "_SHOW");
}
Atom WindowAtom(Display* display, const std::string& name) {
    return Intern(display, "_" + Upper(name) + "_WINDOW");
}

// The window named by the WINDOW property of owner; None when it has none
// (or owner is gone).
Window AnnouncedWindow(Display* display, Window owner, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window window = None;
    if (XGetWindowProperty(display, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && type == XA_WINDOW && format == 32 && count == 1)
        window = static_cast<Window>(*reinterpret_cast<const unsigned long*>(data));
    if (data != nullptr) XFree(data);
    return window;
}

// Sends the front request to the window the lock's holder announced on any
// screen; true when it was delivered to an existing window.
bool SendFrontRequest(DisplayConnection& connection, const std::string& name) {
    Display* display = connection.XDisplay();
    const Atom property = WindowAtom(display, name);
    for (int s = 0; s < ScreenCount(display); ++s) {
        const Window owner = XGetSelectionOwner(display, Intern(display, SelectionName(name, s)));
        if (owner == None) continue;
        const Window target = AnnouncedWindow(display, owner, property);
        if (target == None) return false;  // the holder has no window yet
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = ShowAtom(display, name);
        event.xclient.format = 32;
        // No event mask: the event goes to the client that made the window.
        const unsigned long errors = connection.SyncedErrorCount();
        XSendEvent(display, target, False, NoEventMask, &event);
        return connection.SyncedErrorCount() == errors;
    }
    return false;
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
    DisplayConnection* display = nullptr;  // the connection asked, also when refused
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
            display = on;
            window = OwnSelection(on->XDisplay(), name);
            return window != None;
        }
        bool acquired = false;
        fd = LockDisplayFile(name, acquired);
        return acquired;
    }
};

SingleInstance::SingleInstance(const std::string& name, DisplayConnection& display)
    : held_(std::make_unique<Held>()), name_(name) {
    acquired_ = held_->Acquire(name, &display);
}

SingleInstance::SingleInstance(const std::string& name)
    : held_(std::make_unique<Held>()), name_(name) {
    held_->ownDisplay = std::make_unique<DisplayConnection>();
    acquired_ = held_->Acquire(name, held_->ownDisplay.get());
    // A refused lock keeps no connection.
    if (!acquired_) {
        held_->display = nullptr;
        held_->ownDisplay.reset();
    }
}

SingleInstance::~SingleInstance() = default;

std::uint32_t SingleInstance::FrontRequest() const {
    if (held_->display == nullptr) return 0;
    return static_cast<std::uint32_t>(ShowAtom(held_->display->XDisplay(), name_));
}

// A property of the selection's window, gone with it.
void SingleInstance::AnnounceWindow(std::uint64_t window) {
    if (!acquired_ || held_->window == None) return;
    Display* display = held_->display->XDisplay();
    const unsigned long value = static_cast<unsigned long>(window);
    XChangeProperty(display, held_->window, WindowAtom(display, name_), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XFlush(display);
}

// On the connection the lock asked, or (a refused lock of its own
// connection keeps none) on a new one for the request.
bool SingleInstance::RequestFront() {
    if (acquired_) return false;
    if (held_->display != nullptr) return SendFrontRequest(*held_->display, name_);
    DisplayConnection connection;
    return connection.IsOpen() && SendFrontRequest(connection, name_);
}

}  // namespace wl
