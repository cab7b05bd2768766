#pragma once

// Starting the bar at log-in. Linux (Autostart.cpp): an XDG autostart entry,
// <config home>/autostart/wordlark.desktop. Windows (win32/AutostartWin32.cpp):
// the REG_SZ value "Wordlark" under
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run holding the
// program's quoted path; the "entry path" then names the value as
// "HKEY_CURRENT_USER\<key>\<value name>".

#include <string>

#include "player/DataFolders.h"

namespace wl {

// Where the entry lives for the user of env.
std::string AutostartEntryPath(const EnvLookup& env);

// The entry's text: a desktop entry of type Application whose Exec line
// runs program (an absolute path), quoted as desktop entries require
// (Windows: the path in double quotes, with "\\" separators). Throws IoError
// for a path that no entry can hold (control characters; '"' on Windows).
std::string AutostartEntry(const std::string& program);

// True when the entry exists and is not switched off inside (Hidden=true,
// X-GNOME-Autostart-enabled=false); Windows: the value exists as a string
// that is not empty.
bool AutostartEnabled(const std::string& entryPath);

// on: writes the entry atomically, making its folder (key) when missing;
// off: removes it (no entry is fine). Throws IoError.
void SetAutostart(const std::string& entryPath, const std::string& program, bool on);

}  // namespace wl
