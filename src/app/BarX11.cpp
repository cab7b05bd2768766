/*
 * Writes X11 window properties for the bar through the xcb connection Qt already holds, and
 * recognises the native events the bar waits for. Each public call first fetches the connection
 * and returns quietly when the program is not on X11 or the native window does not exist yet. The
 * property writers share ChangeProperty32, which interns the property and type atoms and replaces
 * the value. Without the xcb headers or Qt's xcb support, every function does nothing and the
 * event tests return false.
 */
#include "app/BarX11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define WL_HAVE_XCB 1
#endif

namespace wl {

#ifdef WL_HAVE_XCB
namespace {

xcb_connection_t* Connection(QWidget* w) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The created flag is checked because calling winId() on a widget without a native window
    // would create one, so writes are skipped until the window exists.
    if (x11 == nullptr || !w->testAttribute(Qt::WA_WState_Created)) return nullptr;
    return x11->connection();
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    // A failed request yields no reply, and callers treat XCB_ATOM_NONE as a reason to write
    // nothing.
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // xcb hands the reply to the caller, who must release it with free.
    std::free(reply);
    return atom;
}

// Replaces the property of w's window with count 32-bit items of type;
// does nothing off X11 or before the window exists.
void ChangeProperty32(QWidget* w, const char* property, const char* type, std::uint32_t count,
                      const std::uint32_t* items) {
    xcb_connection_t* c = Connection(w);
    if (c == nullptr) return;
    const xcb_atom_t atom = Atom(c, property);
    const xcb_atom_t typeAtom = Atom(c, type);
    if (atom == XCB_ATOM_NONE || typeAtom == XCB_ATOM_NONE) return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w->winId()), atom,
                        typeAtom, 32, count, items);
    // Flushes at once, so the property reaches the server without waiting for Qt's next flush.
    xcb_flush(c);
}

}  // namespace
#endif

void SetX11SkipTaskbar(QWidget* w) {
#ifdef WL_HAVE_XCB
    xcb_connection_t* c = Connection(w);
    if (c == nullptr) return;
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
    // APPEND keeps any state atoms already on the window and adds skip-taskbar after them.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(w->winId()), state,
                        XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(c);
#else
    (void)w;
#endif
}

void SetX11NoBorderIcons(QWidget* w) {
#ifdef WL_HAVE_XCB
    // flags: functions and decorations given; functions: move only;
    // decorations: border and title.
    constexpr std::uint32_t kFunctions = 1, kDecorations = 2, kFuncMove = 4;
    constexpr std::uint32_t kDecorBorder = 2, kDecorTitle = 8;
    const std::uint32_t hints[5] = {kFunctions | kDecorations, kFuncMove,
                                    kDecorBorder | kDecorTitle, 0, 0};
    ChangeProperty32(w, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS", 5, hints);
#else
    (void)w;
#endif
}

void SetX11Cardinal(QWidget* w, const char* property, std::uint32_t value) {
#ifdef WL_HAVE_XCB
    ChangeProperty32(w, property, "CARDINAL", 1, &value);
#else
    (void)w;
    (void)property;
    (void)value;
#endif
}

void ReapplyX11Opacity(QWidget* w) {
#ifdef WL_HAVE_XCB
    const double opacity = w->windowOpacity();
    if (opacity >= 1.0) return;
    // Scales 0..1 onto the full 32-bit range: 0.5 gives llround(2147483647.5) = 2147483648.
    const auto value = static_cast<std::uint32_t>(std::llround(opacity * 0xFFFFFFFFu));
    ChangeProperty32(w, "_NET_WM_WINDOW_OPACITY", "CARDINAL", 1, &value);
#else
    (void)w;
#endif
}

bool IsX11MapNotify(const QByteArray& eventType, void* message) {
#ifdef WL_HAVE_XCB
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks events that another client sent with SendEvent, and
    // masking it lets such events match as well.
    return (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
#else
    (void)eventType;
    (void)message;
    return false;
#endif
}

bool IsX11ClientMessage(const QByteArray& eventType, const void* message, std::uint32_t type) {
#ifdef WL_HAVE_XCB
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The mask matters here because a second start's request arrives as a ClientMessage sent by
    // another client.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    return reinterpret_cast<const xcb_client_message_event_t*>(event)->type == type;
#else
    (void)eventType;
    (void)message;
    (void)type;
    return false;
#endif
}

}  // namespace wl
