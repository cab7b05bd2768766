#pragma once

// The browser pop-up blocker's check, run by the bar's fast timer while the
// blocker is switched on.

#include "platform/WindowSystem.h"

namespace wl {

// One run of the blocker's 10 ms check: looks at the first "CabinetWClass"
// window only. When its "Shell DocObject View" child starts less than 5
// pixels below the top of its "WorkerA" child (or above it), the view is
// asked to close. Returns true when a close request was posted.
bool PopupBlockerTick(WindowSystem& windows);

}  // namespace wl
