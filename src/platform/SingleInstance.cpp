#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace wl {

namespace {

std::string LockPath(const std::string& name) {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = (dir != nullptr && dir[0] != '\0') ? dir : "/tmp";
    return folder + "/" + name + ".lock";
}

}  // namespace

SingleInstance::SingleInstance(const std::string& name) {
    fd_ = ::open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        // No lock file can be made: run rather than refuse to start.
        acquired_ = true;
        return;
    }
    // The kernel drops an flock when the process ends, even after a crash.
    acquired_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace wl
