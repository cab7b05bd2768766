// The single-instance lock on a POSIX system without X11: the lock file.
#include <unistd.h>

#include "platform/DisplayConnection.h"
#include "platform/SingleInstance.h"
#include "platform/posix/FileLock.h"

namespace wl {

struct SingleInstance::Held {
    int fd = -1;

    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (fd >= 0) ::close(fd);
    }
};

SingleInstance::SingleInstance(const std::string& name, DisplayConnection&)
    : SingleInstance(name) {}

SingleInstance::SingleInstance(const std::string& name) : held_(std::make_unique<Held>()) {
    held_->fd = LockDisplayFile(name, acquired_);
}

SingleInstance::~SingleInstance() = default;

}  // namespace wl
