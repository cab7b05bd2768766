// The single-instance lock on a POSIX system without X11: the lock file.
#include <unistd.h>

#include "platform/DisplayConnection.h"
#include "platform/SingleInstance.h"
#include "platform/posix/FileLock.h"

namespace wl {

SingleInstance::SingleInstance(const std::string& name, DisplayConnection&) {
    Acquire(name, nullptr);
}

SingleInstance::SingleInstance(const std::string& name) { Acquire(name, nullptr); }

void SingleInstance::Acquire(const std::string& name, DisplayConnection*) {
    fd_ = LockDisplayFile(name, acquired_);
}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace wl
