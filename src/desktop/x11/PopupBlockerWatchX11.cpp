// The pop-up blocker's watch on X11: a connection of its own that listens
// for changes of the window manager's client list.
#include <xcb/xcb.h>

#include <QSocketNotifier>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "desktop/PopupBlockerWatch.h"

namespace wl {

namespace {

constexpr const char* kFrameClass = "CabinetWClass";

// Owns one reply or event block returned by xcb.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeDeleter>;

}  // namespace

// The watch's own connection. xcb hands errors back with the reply (or as an
// event for requests without one) instead of calling a process-wide handler,
// so a window that vanishes between two requests costs nothing but an empty
// answer.
struct PopupBlockerWatch::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t clientListStacking = XCB_NONE;
    xcb_atom_t clientList = XCB_NONE;
    bool substructure = false;  // top-level windows are watched directly
    // Classes already read, by listed window (only windows that have one).
    std::unordered_map<xcb_window_t, std::string> classes;

    ~Connection() {
        if (xcb != nullptr) xcb_disconnect(xcb);
    }

    bool Broken() const { return xcb_connection_has_error(xcb) != 0; }

    xcb_atom_t Intern(const char* name) {
        const auto cookie =
            xcb_intern_atom(xcb, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(xcb, cookie, nullptr));
        return reply ? reply->atom : XCB_NONE;
    }

    void SelectRoot(bool withSubstructure) {
        std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        if (withSubstructure) mask |= XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(xcb, root, XCB_CW_EVENT_MASK, &mask);
        substructure = withSubstructure;
    }

    // A window list property of the root; empty when it is not set.
    std::optional<std::vector<xcb_window_t>> RootWindowList(xcb_atom_t property) {
        if (property == XCB_NONE) return std::nullopt;
        const auto cookie = xcb_get_property(xcb, 0, root, property, XCB_ATOM_WINDOW, 0, 1u << 16);
        XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(xcb, cookie, nullptr));
        if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32) return std::nullopt;
        const auto* values = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        return std::vector<xcb_window_t>(values, values + count);
    }

    std::vector<xcb_window_t> Children(xcb_window_t window) {
        XcbPtr<xcb_query_tree_reply_t> reply(
            xcb_query_tree_reply(xcb, xcb_query_tree(xcb, window), nullptr));
        if (!reply) return {};
        const xcb_window_t* children = xcb_query_tree_children(reply.get());
        return std::vector<xcb_window_t>(children,
                                         children + xcb_query_tree_children_length(reply.get()));
    }

    // The class part of WM_CLASS for each window (requests sent together);
    // empty for a window without one or that no longer exists.
    std::vector<std::optional<std::string>> ClassesOf(const std::vector<xcb_window_t>& windows) {
        std::vector<xcb_get_property_cookie_t> cookies;
        cookies.reserve(windows.size());
        for (xcb_window_t w : windows)
            cookies.push_back(
                xcb_get_property(xcb, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 512));
        std::vector<std::optional<std::string>> result;
        result.reserve(windows.size());
        for (const auto& cookie : cookies) {
            xcb_generic_error_t* error = nullptr;
            XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(xcb, cookie, &error));
            std::free(error);
            if (!reply || reply->type != XCB_ATOM_STRING || reply->format != 8) {
                result.emplace_back();
                continue;
            }
            // "instance\0class\0": the class is the second string.
            const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
            const std::string_view value(
                data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
            const std::size_t split = value.find('\0');
            if (split == std::string_view::npos) {
                result.emplace_back();
                continue;
            }
            std::string_view cls = value.substr(split + 1);
            cls = cls.substr(0, cls.find('\0'));
            result.emplace_back(std::string(cls));
        }
        return result;
    }

    // Without an EWMH window manager: the class of the top-level window, or
    // of the first descendant (two levels down) that has one, as a
    // reparenting window manager puts the client inside a frame.
    std::optional<std::string> ClientClass(xcb_window_t window, int depth) {
        if (auto cls = ClassesOf({window}).front()) return cls;
        if (depth == 0) return std::nullopt;
        for (xcb_window_t child : Children(window))
            if (auto cls = ClientClass(child, depth - 1)) return cls;
        return std::nullopt;
    }
};

bool PopupBlockerWatch::Connected() const { return connection_ != nullptr; }

void PopupBlockerWatch::Open() {
    int screenNumber = 0;
    xcb_connection_t* xcb = xcb_connect(nullptr, &screenNumber);
    auto connection = std::make_unique<Connection>();
    connection->xcb = xcb;
    if (connection->Broken()) return;  // no display: stay enabled, do nothing
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) return;
    connection->root = screens.data->root;
    connection->clientListStacking = connection->Intern("_NET_CLIENT_LIST_STACKING");
    connection->clientList = connection->Intern("_NET_CLIENT_LIST");
    // Asked before the first list is read, so no change can slip between.
    connection->SelectRoot(false);
    connection_.reset(connection.release());

    notifier_ =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(xcb), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { ReadEvents(); });
    Rescan();
    ReadEvents();
}

// Takes every event off the connection; a change of the client list (or of
// the top-level windows) reads the list again once the burst is over.
void PopupBlockerWatch::ReadEvents() {
    if (!connection_) return;
    for (;;) {
        bool changed = false;
        while (XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(connection_->xcb)}) {
            switch (event->response_type & 0x7F) {
                case XCB_PROPERTY_NOTIFY: {
                    const auto* property =
                        reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                    if (property->atom == connection_->clientListStacking ||
                        property->atom == connection_->clientList)
                        changed = true;
                    break;
                }
                case XCB_CREATE_NOTIFY:
                case XCB_DESTROY_NOTIFY:
                case XCB_MAP_NOTIFY:
                case XCB_UNMAP_NOTIFY:
                case XCB_REPARENT_NOTIFY:
                    if (connection_->substructure) changed = true;
                    break;
                default:  // errors (a window vanished) and everything else
                    break;
            }
        }
        if (connection_->Broken()) {
            // The server went away: nothing more to watch. The notifier is
            // the sender of this call, so it goes once the call is over.
            notifier_->setEnabled(false);
            notifier_.release()->deleteLater();
            Close();
            return;
        }
        if (!changed) return;
        Rescan();  // its round trips may queue further events: look again
    }
}

void PopupBlockerWatch::Rescan() {
    auto list = connection_->RootWindowList(connection_->clientListStacking);
    if (!list) list = connection_->RootWindowList(connection_->clientList);
    const bool managerList = list.has_value();
    // Without a window manager's list, top-level windows are watched
    // directly; with one, their configure events would only wake us.
    if (managerList == connection_->substructure) connection_->SelectRoot(!managerList);

    std::unordered_map<xcb_window_t, std::string> known;
    known.swap(connection_->classes);
    std::vector<xcb_window_t> unknown;
    const std::vector<xcb_window_t> windows =
        managerList ? *list : connection_->Children(connection_->root);
    for (xcb_window_t w : windows) {
        if (auto found = known.find(w); found != known.end())
            connection_->classes.insert(*found);
        else
            unknown.push_back(w);
    }
    if (managerList) {
        const auto classes = connection_->ClassesOf(unknown);
        for (std::size_t i = 0; i < unknown.size(); ++i)
            if (classes[i]) connection_->classes.emplace(unknown[i], *classes[i]);
    } else {
        for (xcb_window_t w : unknown)
            if (auto cls = connection_->ClientClass(w, 2))
                connection_->classes.emplace(w, std::move(*cls));
    }

    int frames = 0;
    for (const auto& [window, cls] : connection_->classes)
        if (cls == kFrameClass) ++frames;
    frames_ = frames;
    UpdateCheck();
}

void PopupBlockerWatch::ConnectionDeleter::operator()(Connection* connection) const {
    delete connection;
}

void PopupBlockerWatch::AfterTick() {}

}  // namespace wl
