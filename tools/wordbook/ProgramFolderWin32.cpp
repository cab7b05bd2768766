/*
 * Returns the running program's folder on Windows: the module path up to its last slash or
 * backslash, through WideToPath; empty when unknown or filling the buffer.
 */
#include <windows.h>

#include <string>

#include "ProgramFolder.h"
#include "base/Win32Text.h"

namespace wl {

std::string ProgramFolder() {
    std::wstring path(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0 || n >= path.size()) return {};
    path.resize(n);
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return {};
    return WideToPath(path.substr(0, slash));
}

}  // namespace wl
