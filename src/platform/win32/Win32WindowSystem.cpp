// The window system of Windows: the calls the desktop utilities were
// designed around, one to one.
#include <windows.h>

#include "base/GbkCut.h"
#include "platform/WindowSystem.h"

namespace wl {

namespace {

HWND ToHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
WindowId FromHwnd(HWND window) { return reinterpret_cast<WindowId>(window); }

class Win32WindowSystem final : public WindowSystem {
  public:
    WindowId ActiveWindow() override {
        // Attaching our input to the foreground thread lets GetActiveWindow
        // see that program's active window. The attachment is kept.
        const HWND foreground = GetForegroundWindow();
        const DWORD thread = GetWindowThreadProcessId(foreground, nullptr);
        AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
        return FromHwnd(GetActiveWindow());
    }

    std::string Caption(WindowId window, int count) override {
        if (count <= 0) return {};
        std::string buffer(static_cast<std::size_t>(count) + 2, '\0');
        const int n = GetWindowTextA(ToHwnd(window), buffer.data(), count);
        buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return CutGbk(buffer, static_cast<std::size_t>(count - 1));
    }

    void SetCaption(WindowId window, const std::string& gbk) override {
        SetWindowTextA(ToHwnd(window), gbk.c_str());
    }

    WindowId FindTopLevel(std::string_view className) override {
        const std::string name(className);
        return FromHwnd(FindWindowExA(nullptr, nullptr, name.c_str(), nullptr));
    }

    WindowId FindChild(WindowId parent, std::string_view className) override {
        const std::string name(className);
        return FromHwnd(FindWindowExA(ToHwnd(parent), nullptr, name.c_str(), nullptr));
    }

    std::optional<WindowRect> ScreenRect(WindowId window) override {
        RECT r{};
        if (!GetWindowRect(ToHwnd(window), &r)) return std::nullopt;
        return WindowRect{r.left, r.top, r.right, r.bottom};
    }

    void PostClose(WindowId window) override { PostMessageA(ToHwnd(window), WM_CLOSE, 0, 0); }
};

}  // namespace

std::unique_ptr<WindowSystem> CreateWindowSystem() { return std::make_unique<Win32WindowSystem>(); }

}  // namespace wl
