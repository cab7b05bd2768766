// Placeholders until the settings windows exist: their menu items do nothing.
#include "windows/ToolWindows.h"
#include "windows/ToolWindowsInternal.h"

namespace wl {

void OpenChange(BarHost&) {}
void OpenSettings(BarHost&, SetPage) {}
void FollowBarSettings(BarHost&) {}
void CloseSettingsWindows() {}

}  // namespace wl
