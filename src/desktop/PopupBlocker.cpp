#include "desktop/PopupBlocker.h"

namespace wl {

bool PopupBlockerTick(WindowSystem& windows) {
    const WindowId frame = windows.FindTopLevel("CabinetWClass");
    if (frame == 0) return false;
    const WindowId worker = windows.FindChild(frame, "WorkerA");
    if (worker == 0) return false;
    const auto workerRect = windows.ScreenRect(worker);
    if (!workerRect) return false;
    const WindowId view = windows.FindChild(frame, "Shell DocObject View");
    if (view == 0) return false;
    const auto viewRect = windows.ScreenRect(view);
    if (!viewRect) return false;
    // A pop-up has no tool bar between the worker area and the page view.
    if (static_cast<long long>(viewRect->top) - workerRect->top < 5) {
        windows.PostClose(view);
        return true;
    }
    return false;
}

}  // namespace wl
