#pragma once

// Starting the bar at log-in through an XDG autostart entry:
// <config home>/autostart/wordlark.desktop.

#include <string>

#include "player/DataFolders.h"

namespace wl {

// Where the entry lives for the user of env.
std::string AutostartEntryPath(const EnvLookup& env);

// The entry's text: a desktop entry of type Application whose Exec line
// runs program (an absolute path), quoted as desktop entries require.
// Throws IoError for a path that no Exec line can hold (control characters).
std::string AutostartEntry(const std::string& program);

// True when the entry exists and is not switched off inside (Hidden=true,
// X-GNOME-Autostart-enabled=false).
bool AutostartEnabled(const std::string& entryPath);

// on: writes the entry atomically, making its folder when missing; off:
// removes it (no entry is fine). Throws IoError.
void SetAutostart(const std::string& entryPath, const std::string& program, bool on);

}  // namespace wl
