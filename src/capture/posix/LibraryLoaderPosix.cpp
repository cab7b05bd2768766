// Loading the capture library with the dynamic linker.
#include <dlfcn.h>

#include "capture/LibraryLoader.h"

namespace wl {

bool IsAbsoluteLibraryPath(const std::string& path) { return !path.empty() && path.front() == '/'; }

void* OpenLibrary(const std::string& path) { return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* FindSymbol(void* handle, const std::string& name) { return ::dlsym(handle, name.c_str()); }

void CloseLibrary(void* handle) { ::dlclose(handle); }

}  // namespace wl
