#pragma once

// The single-instance lock: held until the process ends, and released by the
// system when it ends in any way, so a crashed copy never blocks the next
// start. One copy per display, as a named mutex holds one per session:
//  - on an X display, the selection NAME_S<screen> (the name in upper case)
//    owned by a small window of the lock's own connection; the X server
//    frees it when the connection goes. A copy is refused while any screen
//    of the display has an owner, whatever its environment says otherwise.
//  - without one, an flock on a file in the runtime folder (XDG_RUNTIME_DIR,
//    else /tmp) named after the lock and the display.
//  - on Windows, a named mutex in the session, held until the object is
//    destroyed or the process ends.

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
    void* display_ = nullptr;  // the X connection owning the selection
#endif
    bool acquired_ = false;
};

}  // namespace wl
