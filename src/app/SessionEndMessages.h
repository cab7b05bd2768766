#pragma once

// Windows' end-of-session messages among a window's native events
// (QWidget::nativeEvent): WM_QUERYENDSESSION asks whether the session may
// end, WM_ENDSESSION with a true wParam says that it ends now (the process
// is ended soon after the window answers). Nothing elsewhere.

class QByteArray;

namespace wl {

enum class SessionEndMessage {
    None,
    Query,  // the session is about to end: save now
    End,    // the session ends: save and end the run
};

SessionEndMessage SessionEndIn(const QByteArray& eventType, void* message);

}  // namespace wl
