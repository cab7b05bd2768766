#include "app/BarWin32.h"

#include <QByteArray>

#ifdef _WIN32
#include <windows.h>
#endif

namespace wl {

bool IsWin32Message(const QByteArray& eventType, const void* message, std::uint32_t id) {
#ifdef _WIN32
    if (eventType != "windows_generic_MSG") return false;
    return static_cast<const MSG*>(message)->message == id;
#else
    (void)eventType;
    (void)message;
    (void)id;
    return false;
#endif
}

}  // namespace wl
