#include "app/BarX11.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define WL_HAVE_XCB 1
#endif

namespace wl {

void SetX11Cardinal(QWidget* w, const char* property, std::uint32_t value) {
#ifdef WL_HAVE_XCB
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || !w->testAttribute(Qt::WA_WState_Created)) return;
    xcb_connection_t* c = x11->connection();
    if (c == nullptr) return;
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(property)), property);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (reply == nullptr) return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w->winId()), atom,
                        XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(c);
#else
    (void)w;
    (void)property;
    (void)value;
#endif
}

}  // namespace wl
