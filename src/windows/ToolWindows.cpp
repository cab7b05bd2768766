#include "windows/ToolWindows.h"

#include "windows/ToolWindowsInternal.h"

namespace wl {

void FollowBar(BarHost& bar) {
    FollowBarPlayback(bar);  // adjustment strip, then play list
    FollowBarSettings(bar);  // settings window
}

void CloseToolWindows() {
    ClosePlaybackWindows();
    CloseSettingsWindows();
}

}  // namespace wl
