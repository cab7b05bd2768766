#include "windows/ToolWindows.h"

#include "windows/ToolWindowsInternal.h"

namespace wl {

void FollowBar(BarHost& bar) {
    FollowBarSteering(bar);  // adjustment strip, then play list
    FollowBarSettings(bar);  // settings window
}

void CloseToolWindows() {
    CloseSteeringWindows();
    CloseSettingsWindows();
}

}  // namespace wl
