#pragma once

// Real X windows for tests, on the test's own connection: created with a
// WM_CLASS and a title, mapped, managed by the window manager, activated
// through it, and watched for the events other programs send them.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wl::xtest {

// Polls cond every 10 ms for up to 30 s.
inline bool WaitFor(const std::function<bool()>& cond) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return cond();
}

class XSession {
  public:
    XSession() : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr) return;
        root_ = XDefaultRootWindow(display_);
        netWmName_ = Intern("_NET_WM_NAME");
        utf8_ = Intern("UTF8_STRING");
        netActive_ = Intern("_NET_ACTIVE_WINDOW");
        stacking_ = Intern("_NET_CLIENT_LIST_STACKING");
        wmProtocols_ = Intern("WM_PROTOCOLS");
        wmDelete_ = Intern("WM_DELETE_WINDOW");
    }
    ~XSession() {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool Ok() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    Atom Intern(const char* name) { return XInternAtom(display_, name, False); }
    Atom wmDelete() const { return wmDelete_; }
    Atom wmProtocols() const { return wmProtocols_; }
    Atom netWmName() const { return netWmName_; }

    // A window with WM_CLASS ("wltest", cls); top-level when parent is 0.
    Window Create(const std::string& cls, const std::string& titleUtf8 = {}, Window parent = 0,
                  int x = 0, int y = 0, unsigned w = 200, unsigned h = 100) {
        const Window win =
            XCreateSimpleWindow(display_, parent != 0 ? parent : root_, x, y, w, h, 0, 0, 0xFFFFFF);
        XClassHint hint{};
        std::string name = "wltest";
        hint.res_name = name.data();
        std::string c = cls;
        hint.res_class = c.data();
        XSetClassHint(display_, win, &hint);
        Atom protocols[] = {wmDelete_};
        XSetWMProtocols(display_, win, protocols, 1);
        if (!titleUtf8.empty()) SetNetWmName(win, titleUtf8);
        XSelectInput(display_, win, PropertyChangeMask | StructureNotifyMask);
        XMapWindow(display_, win);
        XSync(display_, False);
        return win;
    }

    void SetNetWmName(Window win, const std::string& utf8) {
        XChangeProperty(display_, win, netWmName_, utf8_, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()),
                        static_cast<int>(utf8.size()));
        XSync(display_, False);
    }

    std::string NetWmName(Window win) {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::string result;
        if (XGetWindowProperty(display_, win, netWmName_, 0, 1 << 16, False, utf8_, &type, &format,
                               &n, &after, &data) == Success &&
            data != nullptr)
            result.assign(reinterpret_cast<char*>(data), n);
        if (data != nullptr) XFree(data);
        return result;
    }

    // WM_NAME decoded to UTF-8 whatever its encoding.
    std::string WmName(Window win) {
        XTextProperty text{};
        std::string result;
        if (XGetWMName(display_, win, &text) == 0) return result;
        char** list = nullptr;
        int count = 0;
        if (text.encoding == utf8_) {
            result.assign(reinterpret_cast<char*>(text.value), text.nitems);
        } else if (Xutf8TextPropertyToTextList(display_, &text, &list, &count) >= Success &&
                   list != nullptr) {
            for (int i = 0; i < count; ++i) result += list[i];
            XFreeStringList(list);
        }
        if (text.value != nullptr) XFree(text.value);
        return result;
    }

    std::vector<Window> WindowList(Window win, Atom property) {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<Window> result;
        if (XGetWindowProperty(display_, win, property, 0, 1 << 16, False, XA_WINDOW, &type,
                               &format, &n, &after, &data) == Success &&
            data != nullptr && format == 32) {
            const auto* v = reinterpret_cast<const unsigned long*>(data);
            result.assign(v, v + n);
        }
        if (data != nullptr) XFree(data);
        return result;
    }

    bool Managed(Window win) {
        for (Window w : WindowList(root_, stacking_))
            if (w == win) return true;
        return false;
    }

    // Waits until the window manager lists the top-level window. A map
    // request that reaches the window manager while it is still starting
    // can be dropped, so it is repeated every second.
    bool WaitManaged(Window win) {
        for (int attempt = 0; attempt < 30; ++attempt) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (std::chrono::steady_clock::now() < end) {
                if (Managed(win)) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            XMapWindow(display_, win);
            XSync(display_, False);
        }
        return Managed(win);
    }

    Window Active() {
        const auto list = WindowList(root_, netActive_);
        return list.empty() ? 0 : list.front();
    }

    // Asks the window manager to activate the window, as a pager would,
    // every second until it reports the window active (at most 30 s).
    bool Activate(Window win) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = win;
        ev.xclient.message_type = netActive_;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = 2;
        ev.xclient.data.l[1] = CurrentTime;
        for (int attempt = 0; attempt < 30; ++attempt) {
            XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask,
                       &ev);
            XSync(display_, False);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            // The window manager may report no active window for a moment
            // while focus moves: wait until the report holds for 50 ms.
            int steady = 0;
            while (std::chrono::steady_clock::now() < end) {
                steady = Active() == win ? steady + 1 : 0;
                if (steady == 6) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return false;
    }

    // Reads the events queued for our windows until stop returns true or
    // 30 s pass; every event is passed to seen first.
    bool ReadEventsUntil(const std::function<bool(const XEvent&)>& stop) {
        return WaitFor([&] {
            while (XPending(display_) > 0) {
                XEvent ev;
                XNextEvent(display_, &ev);
                events_.push_back(ev);
                if (stop(ev)) return true;
            }
            return false;
        });
    }

    const std::vector<XEvent>& Events() const { return events_; }

    bool IsCloseRequest(const XEvent& ev, Window win) const {
        return ev.type == ClientMessage && ev.xclient.window == win &&
               ev.xclient.message_type == wmProtocols_ &&
               static_cast<Atom>(ev.xclient.data.l[0]) == wmDelete_;
    }

  private:
    Display* display_;
    Window root_ = 0;
    Atom netWmName_ = None, utf8_ = None, netActive_ = None, stacking_ = None;
    Atom wmProtocols_ = None, wmDelete_ = None;
    std::vector<XEvent> events_;
};

}  // namespace wl::xtest
