#include "windows/ToolWindows.h"

// Placeholder until the tool windows exist: the menu items do nothing.
namespace wl {

void OpenSelDict(BarHost&) {}
void OpenChange(BarHost&) {}
void OpenSettings(BarHost&, SetPage) {}
void OpenPosSet(BarHost&, PosSetMode) {}
void OpenWordList(BarHost&) {}
void FollowBar(BarHost&) {}
void CloseToolWindows() {}

}  // namespace wl
