#include <windows.h>
// windows.h first: shlobj.h relies on its types.
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "base/Win32Text.h"
#include "player/DataFolders.h"

namespace wl {

namespace {

// "/" for "\\", done on the wide text: a GBK file name can hold the byte
// of "\\" inside a character.
std::string ForwardSlashes(std::wstring path) {
    for (wchar_t& c : path)
        if (c == L'\\') c = L'/';
    return WideToPath(path);
}

}  // namespace

std::string ApplicationDataFolder(const EnvLookup& env) {
    PWSTR known = nullptr;
    std::wstring folder;
    if (SUCCEEDED(
            SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &known)) &&
        known)
        folder = known;
    CoTaskMemFree(known);
    if (!folder.empty()) return ForwardSlashes(folder);
    if (const std::string appData = env("APPDATA"); !appData.empty())
        return ForwardSlashes(PathToWide(appData));
    return ForwardSlashes(PathToWide(env("USERPROFILE")) + L"/AppData/Roaming");
}

}  // namespace wl
