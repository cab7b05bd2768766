#include <unistd.h>

#include <string>

#include "ProgramFolder.h"

namespace wl {

std::string ProgramFolder() {
    // The kernel's link to the program file, symbolic links resolved.
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace wl
