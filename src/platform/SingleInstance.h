#pragma once

// The single-instance lock: held until the process ends. On Linux an flock
// on a file in the runtime folder (XDG_RUNTIME_DIR, else /tmp), so a crashed
// copy never blocks the next start; the file is named after the lock and the
// display, so the lock holds per display as a named mutex holds per session.
// On Windows a named mutex in the session, held until the object is
// destroyed or the process ends.

#include <string>

namespace wl {

class SingleInstance {
  public:
    explicit SingleInstance(const std::string& name);  // e.g. "Wordlark10"
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another process holds the lock.
    bool Acquired() const { return acquired_; }

  private:
#ifdef _WIN32
    void* mutex_ = nullptr;  // the named mutex's handle, while held
#else
    int fd_ = -1;
#endif
    bool acquired_ = false;
};

}  // namespace wl
