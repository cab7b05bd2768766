/*
 * Decides where the settings, the books, the learner's files and the capture library live, from
 * the program's folder, the install layout and an injected environment lookup. A writable data
 * folder beside the program (on Windows, only without the installer marker) makes the program
 * portable, with everything kept in that folder. Otherwise the shipped files come from that folder
 * if it exists at all, else from the install prefix. The learner and config paths then come from
 * the XDG or roaming AppData folders. The base folders fall back to the home folder, and every
 * result is normalized with "/" separators.
 */
#include "player/DataFolders.h"

#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace wl {

namespace {

namespace fs = std::filesystem;

// Trailing slashes go but a lone "/" stays. For example, "/opt/x/./bin/../bin/" becomes
// "/opt/x/bin".
std::string Clean(const fs::path& p) {
    std::string s = p.lexically_normal().generic_string();  // "/" on Windows too
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Only the Windows branch calls this, hence the attribute.
[[maybe_unused]] bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// On POSIX the search permission is needed as well as write permission, because files inside must
// be created. Windows _access checks write permission only.
bool IsWritableFolder(const std::string& path) {
#ifdef _WIN32
    return IsFolder(path) && ::_access(path.c_str(), 2) == 0;  // 2: write
#else
    return IsFolder(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
#endif
}

// HOME wins even on Windows. The account database (or USERPROFILE) comes next, and "/" is the last
// resort.
std::string HomeFolder(const EnvLookup& env) {
    std::string home = env("HOME");
    if (!home.empty()) return home;
#ifdef _WIN32
    home = env("USERPROFILE");
    if (!home.empty()) return home;
#else
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
        return pw->pw_dir;
#endif
    return "/";
}

// An XDG base folder: the variable when it holds an absolute path, else
// fallback below the home folder.
std::string XdgFolder(const EnvLookup& env, const char* name, const char* fallback) {
    const std::string value = env(name);
    // A relative value is ignored, as the XDG rules require, and so is an empty one.
    if (!value.empty() && value.front() == '/') return value;
    return HomeFolder(env) + "/" + fallback;
}

}  // namespace

DataFolders LocateDataFolders(const std::string& programDir, const InstallLayout& layout,
                              const EnvLookup& env) {
    DataFolders f;
    // Cleaning first matters for parent_path: for "/opt/w/bin/" it would return "/opt/w/bin",
    // whereas the cleaned "/opt/w/bin" gives the prefix "/opt/w".
    const fs::path program(Clean(fs::path(programDir)));
    const std::string beside = Clean(program / "data");
#ifdef _WIN32
    // The installer's marker: its data/ is writable (a per-user install)
    // but holds only the shipped files.
    const bool installedMarker = IsFile(Clean(program / kInstalledMarkerFile));
#else
    constexpr bool installedMarker = false;
#endif
    if (!installedMarker && IsWritableFolder(beside)) {
        f.portable = true;
        f.learnerPath = beside;
        f.shippedPath = beside;
        f.configFile = beside + "/config.ini";
        f.captureLibrary = beside + "/" + kCaptureLibraryFile;
        return f;
    }
    const fs::path prefix = program.parent_path();
    f.portable = false;
    // This branch is reached when beside exists but cannot be written, or when the Windows marker
    // is present.
    if (IsFolder(beside)) {
        // A portable folder copied where it cannot be written (a read-only
        // medium): its books and capture files are the shipped ones.
        f.shippedPath = beside;
        f.captureLibrary = beside + "/" + kCaptureLibraryFile;
    } else {
        // With prefix /usr and relDataDir "share/wordlark", the shipped path is
        // /usr/share/wordlark.
        f.shippedPath = Clean(prefix / layout.relDataDir);
        f.captureLibrary = Clean(prefix / layout.relLibDir / kCaptureLibraryFile);
    }
#ifdef _WIN32
    f.learnerPath = Clean(fs::path(ApplicationDataFolder(env)) / "Wordlark");
    f.configFile = f.learnerPath + "/config.ini";
#else
    f.configFile = Clean(fs::path(ConfigHome(env)) / "wordlark" / "config.ini");
    f.learnerPath = Clean(fs::path(XdgFolder(env, "XDG_DATA_HOME", ".local/share")) / "wordlark");
#endif
    return f;
}

std::string ConfigHome(const EnvLookup& env) {
    return XdgFolder(env, "XDG_CONFIG_HOME", ".config");
}

std::string ProcessEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Errors from create_directories are ignored. Success is judged only by whether a folder exists
// afterwards, so a folder that already exists also returns true.
bool MakeFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

}  // namespace wl
