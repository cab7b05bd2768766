#pragma once

namespace wl {

// Opens the default CD drive's tray when it is closed, closes it when open.
// No drive, or one that cannot be opened: nothing happens.
void ToggleCdTray();

}  // namespace wl
