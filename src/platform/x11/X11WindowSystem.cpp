// The window system over Xlib. Other programs' windows are their client
// windows (the ones carrying WM_CLASS), found through the window manager's
// stacking list, or by walking the tree when no EWMH window manager runs.
//
// The pop-up blocker asks for a window class every 10 ms, so the list of
// client windows with their classes is kept here and read again only when
// the window manager reports a change of its stacking list: a tick without a
// change costs no round trip to the server. Those reports are asked for only
// while searches keep coming, so an idle connection collects no events.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Gbk.h"
#include "base/GbkCut.h"
#include "base/Utf8.h"
#include "platform/DisplayConnection.h"
#include "platform/WindowSystem.h"

namespace wl {

namespace {

// Owns one block returned by Xlib.
struct XFreeDeleter {
    void operator()(void* p) const {
        if (p != nullptr) XFree(p);
    }
};
template <typename T>
using XPtr = std::unique_ptr<T, XFreeDeleter>;

class X11WindowSystem final : public WindowSystem {
  public:
    // Works on connection, which must outlive it; own, when given, is that
    // connection and goes with this object.
    explicit X11WindowSystem(DisplayConnection& connection,
                             std::unique_ptr<DisplayConnection> own = nullptr)
        : own_(std::move(own)),
          display_(connection.XDisplay()),
          root_(XDefaultRootWindow(display_)) {
        const char* names[] = {"_NET_ACTIVE_WINDOW",
                               "_NET_CLIENT_LIST_STACKING",
                               "_NET_WM_NAME",
                               "UTF8_STRING",
                               "WM_PROTOCOLS",
                               "WM_DELETE_WINDOW",
                               "_NET_CLIENT_LIST",
                               "_NET_SUPPORTING_WM_CHECK",
                               "WM_STATE"};
        constexpr int kCount = static_cast<int>(std::size(names));
        Atom atoms[kCount] = {};
        XInternAtoms(display_, const_cast<char**>(names), kCount, False, atoms);
        netActiveWindow_ = atoms[0];
        netClientListStacking_ = atoms[1];
        netWmName_ = atoms[2];
        utf8String_ = atoms[3];
        wmProtocols_ = atoms[4];
        wmDeleteWindow_ = atoms[5];
        netClientList_ = atoms[6];
        netSupportingWmCheck_ = atoms[7];
        wmState_ = atoms[8];
    }

    ~X11WindowSystem() override = default;

    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    // The window manager's active window; where it names none (no EWMH
    // window manager, or one that has not activated a window yet) the client
    // holding the input focus. Either way only a client the window manager
    // manages counts: never the root, never the window manager's own windows.
    WindowId ActiveWindow() override {
        ReadEvents();
        if (auto active = ReadWindowProperty(root_, netActiveWindow_))
            return *active == 0 ? 0 : ManagedClient(*active);
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        return (focus == None || focus == PointerRoot) ? 0 : ManagedClient(focus);
    }

    std::string Caption(WindowId window, int count) override {
        ReadEvents();
        if (window == 0 || count <= 0) return {};
        return CutGbk(Utf8ToGbk(ReadTitleUtf8(window)), static_cast<std::size_t>(count - 1));
    }

    void SetCaption(WindowId window, const std::string& gbk) override {
        ReadEvents();
        if (window == 0) return;
        const std::string utf8 = GbkToUtf8(gbk);
        XChangeProperty(display_, window, netWmName_, utf8String_, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()),
                        static_cast<int>(utf8.size()));
        // WM_NAME for older clients and window managers: compound text when
        // every character has a standard encoding, UTF8_STRING otherwise.
        char* list[] = {const_cast<char*>(utf8.c_str())};
        XTextProperty text{};
        const int rc = Xutf8TextListToTextProperty(display_, list, 1, XStdICCTextStyle, &text);
        if (rc == Success) {
            XSetWMName(display_, window, &text);
        } else {
            XChangeProperty(display_, window, XA_WM_NAME, utf8String_, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(utf8.data()),
                            static_cast<int>(utf8.size()));
        }
        if (rc >= Success && text.value != nullptr) XFree(text.value);
        XFlush(display_);
    }

    WindowId FindTopLevel(std::string_view className) override {
        ReadEvents();
        lastSearch_ = Clock::now();
        if (!watching_) {
            // Asked before the list is read, so no change can slip between.
            XSelectInput(display_, root_, PropertyChangeMask);
            watching_ = true;
            stale_ = true;
        }
        if (stale_) ReadClientList();
        for (const auto& [window, cls] : clients_)
            if (cls == className) return window;
        return 0;
    }

    WindowId FindChild(WindowId parent, std::string_view className) override {
        ReadEvents();
        if (parent == 0) return 0;
        for (Window child : ChildrenTopmostFirst(parent))
            if (auto cls = ClassOf(child); cls && *cls == className) return child;
        return 0;
    }

    std::optional<WindowRect> ScreenRect(WindowId window) override {
        ReadEvents();
        if (window == 0) return std::nullopt;
        Window root = None;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth) == 0)
            return std::nullopt;
        Window child = None;
        int rootX = 0, rootY = 0;
        if (XTranslateCoordinates(display_, window, root_, 0, 0, &rootX, &rootY, &child) == 0)
            return std::nullopt;
        // The outer rectangle, border included, like a window rectangle elsewhere.
        const int b = static_cast<int>(border);
        return WindowRect{rootX - b, rootY - b, rootX + static_cast<int>(width) + b,
                          rootY + static_cast<int>(height) + b};
    }

    void PostClose(WindowId window) override {
        ReadEvents();
        if (window == 0) return;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = wmProtocols_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(wmDeleteWindow_);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

  private:
    using Clock = std::chrono::steady_clock;

    // The managed client that is window or holds it (focus may sit in a
    // child of a client), 0 when there is none. A client is a window of the
    // window manager's client list when it publishes one; else one carrying
    // WM_STATE (set by any ICCCM window manager); with no window manager at
    // all, a mapped top-level window with a class. The window manager's
    // identification window never counts, even if it were listed.
    WindowId ManagedClient(Window window) {
        const auto supporting = ReadWindowProperty(root_, netSupportingWmCheck_);
        const auto clients = ReadWindowList(root_, netClientList_);
        const bool wmRuns = clients.has_value() || WindowManagerRuns();
        for (int depth = 0; window != None && window != root_ && depth < 64; ++depth) {
            if (supporting && window == *supporting) return 0;
            if (clients) {
                if (std::find(clients->begin(), clients->end(), window) != clients->end())
                    return window;
            } else if (wmRuns ? HasWmState(window) : IsPlainTopLevel(window)) {
                return window;
            }
            Window root = None, parent = None;
            Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) return 0;
            XPtr<Window> owned(children);
            window = parent;
        }
        return 0;
    }

    // Someone redirects the root's structure requests: a window manager.
    bool WindowManagerRuns() {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, root_, &attributes) != 0 &&
               (attributes.all_event_masks & SubstructureRedirectMask) != 0;
    }

    bool HasWmState(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int rc = XGetWindowProperty(display_, window, wmState_, 0, 2, False, wmState_, &type,
                                          &format, &count, &after, &data);
        XPtr<unsigned char> owned(data);
        return rc == Success && type == wmState_ && count > 0;
    }

    // A mapped child of the root with a class that does not bypass window
    // management: what a window manager would manage if one ran.
    bool IsPlainTopLevel(Window window) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) == 0) return false;
        if (attributes.override_redirect || attributes.map_state != IsViewable) return false;
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) return false;
        XPtr<Window> owned(children);
        return parent == root_ && ClassOf(window).has_value();
    }

    // Takes the queued events off the connection: a change of the stacking
    // list makes the kept list stale. When no search came for a while, the
    // reports are switched off again.
    void ReadEvents() {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == PropertyNotify && event.xproperty.atom == netClientListStacking_)
                stale_ = true;
        }
        if (watching_ && Clock::now() - lastSearch_ > std::chrono::seconds(2)) {
            XSelectInput(display_, root_, NoEventMask);
            XFlush(display_);
            watching_ = false;
        }
    }

    // Reads the client windows, topmost first, with their classes.
    void ReadClientList() {
        std::vector<std::pair<Window, std::string>> clients;
        std::unordered_map<Window, std::pair<Window, std::string>> known;
        known.swap(classes_);

        if (auto stacking = ReadWindowList(root_, netClientListStacking_)) {
            // The window manager's list runs bottom to top; it changes only
            // with a report, so it stays valid until the next one.
            stale_ = false;
            for (auto it = stacking->rbegin(); it != stacking->rend(); ++it) {
                if (auto found = known.find(*it); found != known.end()) {
                    classes_.insert(*found);
                    clients.push_back(found->second);
                } else if (auto cls = ClassOf(*it)) {
                    classes_[*it] = {*it, *cls};
                    clients.emplace_back(*it, std::move(*cls));
                }
            }
        } else {
            // No EWMH window manager: the root's children, read at every
            // search, each with the client inside it (kept per child). A
            // child without a client yet (its class may still be on the way)
            // is kept as client 0 and looked at again after a second.
            stale_ = true;
            const auto now = Clock::now();
            for (Window top : ChildrenTopmostFirst(root_)) {
                auto found = known.find(top);
                if (found != known.end() && found->second.first == 0 &&
                    now - noClientSince_[top] > std::chrono::seconds(1)) {
                    known.erase(found);
                    found = known.end();
                }
                if (found == known.end()) {
                    auto client = FindClient(top, 2);
                    if (!client) noClientSince_[top] = now;
                    found = known
                                .emplace(top, client ? std::move(*client)
                                                     : std::pair<Window, std::string>{0, {}})
                                .first;
                }
                classes_.insert(*found);
                if (found->second.first != 0) clients.push_back(found->second);
            }
            std::erase_if(noClientSince_, [&](const auto& entry) {
                auto it = classes_.find(entry.first);
                return it == classes_.end() || it->second.first != 0;
            });
        }
        clients_ = std::move(clients);
    }

    // The window itself or its first descendant (down to depth) with a class:
    // under a reparenting window manager the client sits inside a frame.
    std::optional<std::pair<Window, std::string>> FindClient(Window window, int depth) {
        if (auto cls = ClassOf(window)) return std::make_pair(window, std::move(*cls));
        if (depth == 0) return std::nullopt;
        for (Window child : ChildrenTopmostFirst(window))
            if (auto client = FindClient(child, depth - 1)) return client;
        return std::nullopt;
    }

    std::optional<std::string> ClassOf(Window window) {
        XClassHint hint{};
        if (XGetClassHint(display_, window, &hint) == 0) return std::nullopt;
        XPtr<char> name(hint.res_name);
        XPtr<char> cls(hint.res_class);
        if (!cls) return std::nullopt;
        return std::string(cls.get());
    }

    std::vector<Window> ChildrenTopmostFirst(Window window) {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) return {};
        XPtr<Window> owned(children);
        std::vector<Window> result(children, children + count);
        std::reverse(result.begin(), result.end());  // XQueryTree lists bottom to top
        return result;
    }

    std::optional<std::vector<Window>> ReadWindowList(Window window, Atom property) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int rc = XGetWindowProperty(display_, window, property, 0, 1 << 16, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
        XPtr<unsigned char> owned(data);
        if (rc != Success || type != XA_WINDOW || format != 32 || data == nullptr)
            return std::nullopt;
        // Format 32 data comes as an array of long.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        return std::vector<Window>(values, values + count);
    }

    std::optional<Window> ReadWindowProperty(Window window, Atom property) {
        auto list = ReadWindowList(window, property);
        if (!list) return std::nullopt;
        return list->empty() ? 0 : list->front();
    }

    // _NET_WM_NAME (UTF-8), else WM_NAME in whatever encoding it has.
    std::string ReadTitleUtf8(Window window) {
        {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            const int rc = XGetWindowProperty(display_, window, netWmName_, 0, 1 << 16, False,
                                              utf8String_, &type, &format, &count, &after, &data);
            XPtr<unsigned char> owned(data);
            if (rc == Success && type == utf8String_ && format == 8 && data != nullptr)
                return std::string(reinterpret_cast<const char*>(data), count);
        }
        XTextProperty text{};
        if (XGetWMName(display_, window, &text) == 0) return {};
        XPtr<unsigned char> owned(text.value);
        if (text.value == nullptr || text.format != 8) return {};
        const std::string raw(reinterpret_cast<const char*>(text.value), text.nitems);
        if (text.encoding == utf8String_) return raw;
        if (text.encoding == XA_STRING) return Latin1ToUtf8(raw);
        char** list = nullptr;
        int items = 0;
        std::string result;
        if (Xutf8TextPropertyToTextList(display_, &text, &list, &items) >= Success &&
            list != nullptr) {
            for (int i = 0; i < items; ++i) result += list[i];
            XFreeStringList(list);
        }
        return result;
    }

    static std::string Latin1ToUtf8(const std::string& latin1) {
        std::string out;
        for (unsigned char c : latin1) AppendUtf8(out, c);
        return out;
    }

    std::unique_ptr<DisplayConnection> own_;
    Display* display_;
    Window root_;
    Atom netActiveWindow_ = None;
    Atom netClientListStacking_ = None;
    Atom netWmName_ = None;
    Atom utf8String_ = None;
    Atom wmProtocols_ = None;
    Atom wmDeleteWindow_ = None;
    Atom netClientList_ = None;
    Atom netSupportingWmCheck_ = None;
    Atom wmState_ = None;

    bool watching_ = false;  // stacking list changes are reported
    bool stale_ = true;
    Clock::time_point lastSearch_{};
    std::vector<std::pair<Window, std::string>> clients_;  // topmost first, with class
    // Classes already read, by listed window: the client and its class.
    std::unordered_map<Window, std::pair<Window, std::string>> classes_;
    std::unordered_map<Window, Clock::time_point> noClientSince_;
};

}  // namespace

std::unique_ptr<WindowSystem> CreateWindowSystem() {
    auto own = std::make_unique<DisplayConnection>();
    if (!own->IsOpen()) return CreateNullWindowSystem();
    DisplayConnection& connection = *own;
    return std::make_unique<X11WindowSystem>(connection, std::move(own));
}

std::unique_ptr<WindowSystem> CreateWindowSystem(DisplayConnection& connection) {
    if (!connection.IsOpen()) return CreateNullWindowSystem();
    return std::make_unique<X11WindowSystem>(connection);
}

}  // namespace wl
