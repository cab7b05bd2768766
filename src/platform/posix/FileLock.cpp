#include "platform/posix/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace wl {

namespace {

// The display the program shows on, as part of a file name: one copy per
// display, as one copy per session elsewhere. ":1" and ":1.0" are one display.
std::string DisplayKey() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string display = (x != nullptr && x[0] != '\0')               ? x
                          : (wayland != nullptr && wayland[0] != '\0') ? wayland
                                                                       : "";
    const auto colon = display.rfind(':');
    if (colon != std::string::npos) {
        const auto dot = display.find('.', colon);
        if (dot != std::string::npos) display.resize(dot);
    }
    std::replace(display.begin(), display.end(), '/', '_');
    return display;
}

std::string LockPath(const std::string& name) {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = (dir != nullptr && dir[0] != '\0') ? dir : "/tmp";
    const std::string display = DisplayKey();
    return folder + "/" + name + (display.empty() ? "" : "-" + display) + ".lock";
}

}  // namespace

int LockDisplayFile(const std::string& name, bool& acquired) {
    const int fd = ::open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        acquired = true;
        return -1;
    }
    // The kernel drops an flock when the process ends, even after a crash.
    acquired = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    return fd;
}

}  // namespace wl
