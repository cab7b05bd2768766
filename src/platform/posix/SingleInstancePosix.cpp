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

SingleInstance::SingleInstance(const std::string& name)
    : held_(std::make_unique<Held>()), name_(name) {
    held_->fd = LockDisplayFile(name, acquired_);
}

SingleInstance::~SingleInstance() = default;

// Without a display there is no window to bring to the front.
std::uint32_t SingleInstance::FrontRequest() const { return 0; }
void SingleInstance::AnnounceWindow(std::uint64_t) {}
bool SingleInstance::RequestFront() { return false; }

}  // namespace wl
