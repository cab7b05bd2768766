/*
 * Maps a native event to a SessionEndMessage on Windows; on any other platform it returns None.
 */
#include "app/SessionEndMessages.h"

#include <QByteArray>

#ifdef _WIN32
#include <windows.h>
#endif

namespace wl {

SessionEndMessage SessionEndIn(const QByteArray& eventType, void* message) {
#ifdef _WIN32
    // Only these two event types carry a MSG pointer, so no other type is ever cast.
    if (eventType != "windows_generic_MSG" && eventType != "windows_dispatcher_MSG")
        return SessionEndMessage::None;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_QUERYENDSESSION) return SessionEndMessage::Query;
    // A zero wParam means the session is not ending after all, which gives None.
    if (msg->message == WM_ENDSESSION && msg->wParam != 0) return SessionEndMessage::End;
#else
    (void)eventType;
    (void)message;
#endif
    return SessionEndMessage::None;
}

}  // namespace wl
