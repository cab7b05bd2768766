// The window system of Windows: the calls the desktop utilities were
// designed around, one to one, through their wide forms. Captions are
// converted between GBK and UTF-16 by our own codec, so they are GBK on every
// system, whatever its ANSI code page.
#include <windows.h>

#include <string>

#include "base/GbkCut.h"
#include "base/Win32Text.h"
#include "platform/WindowSystem.h"

namespace wl {

namespace {

HWND ToHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
WindowId FromHwnd(HWND window) { return reinterpret_cast<WindowId>(window); }

std::wstring Wide(std::string_view gbk) { return GbkToWide(gbk); }

// Every call below leaves window 0 alone: to Win32 a null window means the
// desktop (FindWindowExW searches top-level windows) or the calling thread
// (PostMessageW posts to its own queue).
class Win32WindowSystem final : public WindowSystem {
  public:
    WindowId ActiveWindow() override {
        // Attaching our input to the foreground thread lets GetActiveWindow
        // see that program's active window. The attachment is kept.
        const HWND foreground = GetForegroundWindow();
        if (foreground == nullptr) return 0;
        const DWORD thread = GetWindowThreadProcessId(foreground, nullptr);
        if (thread != 0) AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
        return FromHwnd(GetActiveWindow());
    }

    std::string Caption(WindowId window, int count) override {
        if (window == 0 || count <= 0) return {};
        // The whole caption first: a cut in UTF-16 or in the system's code
        // page would not fall where the GBK cut does.
        const int length = GetWindowTextLengthW(ToHwnd(window));
        if (length <= 0) return {};
        std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
        const int n = GetWindowTextW(ToHwnd(window), buffer.data(), length + 1);
        buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return CutGbk(WideToGbk(buffer), static_cast<std::size_t>(count - 1));
    }

    void SetCaption(WindowId window, const std::string& gbk) override {
        if (window == 0) return;
        SetWindowTextW(ToHwnd(window), Wide(gbk).c_str());
    }

    WindowId FindTopLevel(std::string_view className) override {
        return FromHwnd(FindWindowExW(nullptr, nullptr, Wide(className).c_str(), nullptr));
    }

    WindowId FindChild(WindowId parent, std::string_view className) override {
        if (parent == 0) return 0;
        return FromHwnd(FindWindowExW(ToHwnd(parent), nullptr, Wide(className).c_str(), nullptr));
    }

    std::optional<WindowRect> ScreenRect(WindowId window) override {
        RECT r{};
        if (window == 0 || !GetWindowRect(ToHwnd(window), &r)) return std::nullopt;
        return WindowRect{r.left, r.top, r.right, r.bottom};
    }

    void PostClose(WindowId window) override {
        if (window == 0) return;
        PostMessageW(ToHwnd(window), WM_CLOSE, 0, 0);
    }
};

}  // namespace

std::unique_ptr<WindowSystem> CreateWindowSystem() { return std::make_unique<Win32WindowSystem>(); }

// Win32 needs no connection: every thread reaches the window manager.
std::unique_ptr<WindowSystem> CreateWindowSystem(DisplayConnection&) {
    return std::make_unique<Win32WindowSystem>();
}

}  // namespace wl
