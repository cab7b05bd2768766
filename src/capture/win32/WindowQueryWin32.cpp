// Capture's window queries on Windows, and the report arriving as a
// registered window message through Qt's native events.
#include <windows.h>

#include "base/Win32Text.h"
#include "capture/WindowQuery.h"

namespace wl {

WindowQuery::WindowQuery(DisplayConnection& connection) : connection_(connection) {}

bool WindowQuery::IsOpen() const { return true; }

bool WindowQuery::PointerPosition(CapturePoint& p) {
    POINT pt{};
    if (!GetCursorPos(&pt)) return false;
    p = CapturePoint{static_cast<int>(pt.x), static_cast<int>(pt.y)};
    return true;
}

bool WindowQuery::WindowAt(CapturePoint p, WindowUnderPoint& out) {
    const HWND window = WindowFromPoint(POINT{p.x, p.y});
    if (window == nullptr) return false;
    // Class names are at most 256 characters.
    wchar_t name[257] = {};
    const int length = GetClassNameW(window, name, 257);
    RECT rect{};
    if (length <= 0 || !GetWindowRect(window, &rect)) return false;
    out.className = WideToGbk(std::wstring_view(name, static_cast<std::size_t>(length)));
    out.rect = CaptureRect{static_cast<int>(rect.left), static_cast<int>(rect.top),
                           static_cast<int>(rect.right), static_cast<int>(rect.bottom)};
    return true;
}

std::uint32_t WindowQuery::RegisterMessage(const char* name) {
    return static_cast<std::uint32_t>(RegisterWindowMessageW(GbkToWide(name).c_str()));
}

const char* WindowQuery::QtPlatform() { return "windows"; }

bool WindowQuery::ReadReport(std::string_view eventType, const void* event, unsigned long window,
                             std::uint32_t message, long& status) {
    if (eventType != "windows_generic_MSG") return false;
    const auto* msg = static_cast<const MSG*>(event);
    // Window handles are 32-bit values, as the capture window's id is kept.
    const auto hwnd = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(msg->hwnd));
    if (hwnd != window || message == 0 || msg->message != message) return false;
    // wParam 0: text ready, else none.
    status = msg->wParam == 0 ? 0L : 1L;
    return true;
}

// Narrow paths are in the ANSI code page here (base/Win32Text.h), which the
// C++ library's path conversion does not follow: the path goes on as given,
// and the loader refuses it unless it is absolute.
std::string WindowQuery::LibraryPathForLoader(const std::string& path) { return path; }

}  // namespace wl
