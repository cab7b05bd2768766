#pragma once

// Where the program's files live, chosen once at start-up:
//  - portable: a writable "data" folder beside the program holds everything
//    (books, capture dictionary and library, settings, bookmarks);
//  - installed: otherwise. The shipped files lie read-only under the install
//    prefix (the parent of the program's folder), the settings file in the
//    user's config folder, the learner's own files (bookmarks, own books,
//    converted lists) in the user's data folder. Nothing is written under
//    the prefix. A data folder beside the program that cannot be written (a
//    portable copy on a read-only medium) stands in for the shipped folder.
// On Windows the installer leaves a file "installed" beside the program: its
// data/ then holds the shipped files only, even though the learner can write
// there. Installed (or read-only) on Windows, the settings and the learner's
// files live in <Roaming AppData>\Wordlark (config.ini among them).

#include <functional>
#include <string>

namespace wl {

// The capture library's file name on this platform.
#ifdef _WIN32
inline constexpr const char* kCaptureLibraryFile = "nhw32.dll";
#else
inline constexpr const char* kCaptureLibraryFile = "nhw32.so";
#endif

// The marker file beside an installed program (Windows).
inline constexpr const char* kInstalledMarkerFile = "installed";

struct DataFolders {
    bool portable = true;
    std::string learnerPath;     // the learner's writable folder
    std::string shippedPath;     // shipped books and capture dictionary (read-only when installed)
    std::string configFile;      // the settings file
    std::string captureLibrary;  // the capture library, an absolute path
};

// Install folders relative to the prefix, e.g. "share/wordlark", "lib/wordlark".
struct InstallLayout {
    std::string relDataDir;
    std::string relLibDir;
};

// The value of an environment variable; empty when unset.
using EnvLookup = std::function<std::string(const char* name)>;

// programDir: the absolute folder of the running program. Installed mode
// uses $XDG_CONFIG_HOME/wordlark/config.ini and $XDG_DATA_HOME/wordlark
// (Windows: ApplicationDataFolder()/Wordlark for both); an
// unset, empty or relative variable gives its default under $HOME
// (~/.config, ~/.local/share), an unset HOME the account's home folder.
DataFolders LocateDataFolders(const std::string& programDir, const InstallLayout& layout,
                              const EnvLookup& env);

// Windows: the user's roaming application-data folder, "/"-separated: the
// known folder FOLDERID_RoamingAppData, else %APPDATA%, else
// %USERPROFILE%/AppData/Roaming.
std::string ApplicationDataFolder(const EnvLookup& env);

// The user's config folder: $XDG_CONFIG_HOME when absolute, else ~/.config.
std::string ConfigHome(const EnvLookup& env);

// The process environment, for LocateDataFolders.
std::string ProcessEnv(const char* name);

// Creates path and its missing parents; true when it exists as a folder
// afterwards.
bool MakeFolders(const std::string& path);

}  // namespace wl
