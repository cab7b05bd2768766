// Loading the capture library on Windows.
#include <windows.h>

#include "base/Win32Text.h"
#include "capture/LibraryLoader.h"

namespace wl {

// A drive path (a letter, a colon, a separator) or a UNC path (two
// separators, then the server's name).
bool IsAbsoluteLibraryPath(const std::string& path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    const bool drive = path.size() >= 3 &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                       path[1] == ':' && separator(path[2]);
    const bool unc =
        path.size() >= 3 && separator(path[0]) && separator(path[1]) && !separator(path[2]);
    return drive || unc;
}

void* OpenLibrary(const std::string& path) {
    // The loader wants backslashes; paths built here may join with "/".
    std::wstring wide = PathToWide(path);
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return reinterpret_cast<void*>(::LoadLibraryW(wide.c_str()));
}

void* FindSymbol(void* handle, const std::string& name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle), name.c_str()));
}

void CloseLibrary(void* handle) { ::FreeLibrary(static_cast<HMODULE>(handle)); }

}  // namespace wl
