// Placeholders until the steering windows exist: their menu items do nothing.
#include "windows/ToolWindows.h"
#include "windows/ToolWindowsInternal.h"

namespace wl {

void OpenSelDict(BarHost&) {}
void OpenPosSet(BarHost&, PosSetMode) {}
void OpenWordList(BarHost&) {}
void FollowBarSteering(BarHost&) {}
void CloseSteeringWindows() {}

}  // namespace wl
