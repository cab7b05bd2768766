#include "capture/Win32WindowQuery.h"

#include <windows.h>

#include "base/Win32Text.h"

namespace wl {

bool Win32WindowQuery::PointerPosition(CapturePoint& p) {
    POINT pt{};
    if (!GetCursorPos(&pt)) return false;
    p = CapturePoint{static_cast<int>(pt.x), static_cast<int>(pt.y)};
    return true;
}

bool Win32WindowQuery::WindowAt(CapturePoint p, WindowUnderPoint& out) {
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

std::uint32_t Win32WindowQuery::RegisterMessage(const char* name) {
    return static_cast<std::uint32_t>(RegisterWindowMessageW(GbkToWide(name).c_str()));
}

}  // namespace wl
