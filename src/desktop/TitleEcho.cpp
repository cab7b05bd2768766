#include "desktop/TitleEcho.h"

namespace wl {

void TitleEcho::EchoTitle(const std::string& text) {
    const WindowId active = windows_.ActiveWindow();
    if (echoWindow_ == 0) {
        echoCaption_ = windows_.Caption(active, kCaptionCount);
        echoWindow_ = active;
    } else if (echoWindow_ != active) {
        windows_.SetCaption(echoWindow_, echoCaption_);
        echoCaption_ = windows_.Caption(active, kCaptionCount);
        echoWindow_ = active;
    }
    // The caption saved when the window became active stays the base, so
    // repeated calls on one window do not pile echoes up.
    windows_.SetCaption(active, text + "-----" + echoCaption_);
}

}  // namespace wl
