/*
 * Reads Windows messages out of Qt's native events. On other platforms both functions answer false
 * or None.
 */
#include "app/BarWin32.h"

#include <QByteArray>

#ifdef _WIN32
#include <windows.h>
#endif

namespace wl {

namespace {

#ifdef _WIN32
// The message of a native event; null when it is none of Windows'.
const MSG* WindowMessage(const QByteArray& eventType, const void* message) {
    // Qt tags a native Windows message with this event type; any other type, such as an X11 event,
    // yields null.
    if (eventType != "windows_generic_MSG") return nullptr;
    return static_cast<const MSG*>(message);
}
#endif

}  // namespace

bool IsWin32Message(const QByteArray& eventType, const void* message, std::uint32_t id) {
#ifdef _WIN32
    const MSG* msg = WindowMessage(eventType, message);
    return msg != nullptr && msg->message == id;
#else
    (void)eventType;
    (void)message;
    (void)id;
    return false;
#endif
}

SessionEndMessage SessionEndIn(const QByteArray& eventType, const void* message) {
#ifdef _WIN32
    const MSG* msg = WindowMessage(eventType, message);
    if (msg == nullptr) return SessionEndMessage::None;
    if (msg->message == WM_QUERYENDSESSION) return SessionEndMessage::Query;
    // A false wParam means the end of the session was called off, so the message counts as None.
    if (msg->message == WM_ENDSESSION && msg->wParam != 0) return SessionEndMessage::End;
#else
    (void)eventType;
    (void)message;
#endif
    return SessionEndMessage::None;
}

}  // namespace wl
