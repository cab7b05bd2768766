#include "desktop/TitleEcho.h"

namespace wl {

void TitleEcho::EchoTitle(const std::string& text) {
    const WindowId active = windows_.ActiveWindow();
    if (echoWindow_ != 0 && echoWindow_ != active) {
        windows_.SetCaption(echoWindow_, echoCaption_);
        echoWindow_ = 0;
        echoCaption_.clear();
    }
    // No active client window (the window system names none, or only its
    // own windows): nothing is echoed anywhere.
    if (active == 0) return;
    if (echoWindow_ == 0) {
        echoCaption_ = windows_.Caption(active, kCaptionCount);
        echoWindow_ = active;
    }
    // The caption saved when the window became active stays the base, so
    // repeated calls on one window do not pile echoes up.
    windows_.SetCaption(active, text + "-----" + echoCaption_);
}

}  // namespace wl
