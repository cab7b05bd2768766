#pragma once

// The bar's Windows window messages, read from native events
// (QWidget::nativeEvent); nothing off Windows.

#include <cstdint>

class QByteArray;

namespace wl {

// Whether a native event is the window message id.
bool IsWin32Message(const QByteArray& eventType, const void* message, std::uint32_t id);

// The end of the session: WM_QUERYENDSESSION asks whether the session may
// end, WM_ENDSESSION with a true wParam says that it ends now (the process
// is ended soon after the window answers).
enum class SessionEndMessage {
    None,
    Query,  // the session is about to end: save now
    End,    // the session ends: save and end the run
};
SessionEndMessage SessionEndIn(const QByteArray& eventType, const void* message);

}  // namespace wl
