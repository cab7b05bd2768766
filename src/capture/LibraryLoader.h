#pragma once

// The loader calls behind DlCaptureLibrary (posix/: dlopen; win32/:
// LoadLibraryW).

#include <string>

namespace wl {

// The only paths the library is loaded from: POSIX "/..."; Windows a drive
// path (a letter, a colon, a separator) or a UNC path.
bool IsAbsoluteLibraryPath(const std::string& path);

// The library's handle, or null.
void* OpenLibrary(const std::string& path);
void* FindSymbol(void* handle, const std::string& name);
void CloseLibrary(void* handle);

}  // namespace wl
