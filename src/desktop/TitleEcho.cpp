#include "desktop/TitleEcho.h"

namespace wl {

void TitleEcho::EchoTitle(const std::string& text) {
    const WindowId active = windows_.ActiveWindow();
    if (echoWnd_ == 0) {
        echoCaption_ = windows_.Caption(active, kCaptionCount);
        echoWnd_ = active;
    } else if (echoWnd_ != active) {
        windows_.SetCaption(echoWnd_, echoCaption_);
        echoCaption_ = windows_.Caption(active, kCaptionCount);
        echoWnd_ = active;
    }
    // The caption saved when the window became active stays the base, so
    // repeated calls on one window do not pile echoes up.
    windows_.SetCaption(active, text + "-----" + echoCaption_);
}

}  // namespace wl
