// The program's Xlib connection and its error handler.
#include <X11/Xlib.h>

#include <map>
#include <mutex>

#include "platform/DisplayConnection.h"

namespace wl {

namespace {

// Errors on the program's connections (mostly BadWindow: a window vanished
// between two calls) are expected: they are counted and ignored. Errors on
// other Xlib connections of the process go to the handler that was
// installed before ours.
class ErrorTrap {
  public:
    static void Add(Display* display) {
        std::lock_guard lock(mutex_);
        if (counts_.empty()) previous_ = XSetErrorHandler(&ErrorTrap::Handle);
        counts_.emplace(display, 0);
    }
    static void Remove(Display* display) {
        std::lock_guard lock(mutex_);
        counts_.erase(display);
        if (counts_.empty()) {
            XErrorHandler current = XSetErrorHandler(previous_);
            if (current != &ErrorTrap::Handle) XSetErrorHandler(current);  // someone replaced ours
            previous_ = nullptr;
        }
    }
    static unsigned long Count(Display* display) {
        std::lock_guard lock(mutex_);
        const auto found = counts_.find(display);
        return found != counts_.end() ? found->second : 0;
    }

  private:
    static int Handle(Display* display, XErrorEvent* event) {
        XErrorHandler chained = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (const auto found = counts_.find(display); found != counts_.end()) {
                ++found->second;
                return 0;
            }
            chained = previous_;
        }
        return chained != nullptr ? chained(display, event) : 0;
    }

    static inline std::mutex mutex_;
    static inline std::map<Display*, unsigned long> counts_;
    static inline XErrorHandler previous_ = nullptr;
};

}  // namespace

DisplayConnection::DisplayConnection() : display_(XOpenDisplay(nullptr)) {
    if (display_ != nullptr) ErrorTrap::Add(display_);
}

DisplayConnection::~DisplayConnection() {
    if (display_ == nullptr) return;
    XCloseDisplay(display_);
    ErrorTrap::Remove(display_);
}

unsigned long DisplayConnection::SyncedErrorCount() {
    if (display_ == nullptr) return 0;
    XSync(display_, False);
    return ErrorTrap::Count(display_);
}

}  // namespace wl
