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
//
// A refused copy can ask the holder to bring its window to the front: it
// sends the holder's window the native message FrontRequest() names.
//  - X11: a ClientMessage of type _<NAME>_SHOW (the name in upper case) to
//    the window the holder announced, read from the property _<NAME>_WINDOW
//    of the selection's owner. Nothing to ask without a display.
//  - Windows: the registered window message "<name>.Show", posted to every
//    top-level window, after allowing any process to take the foreground.

#include <cstdint>
#include <memory>
#include <string>

namespace wl {

class DisplayConnection;

class SingleInstance {
  public:
    // On the program's connection (X11), which must outlive the lock; the
    // selection's window goes when the lock does.
    SingleInstance(const std::string& name, DisplayConnection& display);  // e.g. "Wordlark10"
    // The same on a connection of its own, kept while the lock is held.
    explicit SingleInstance(const std::string& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another process holds the lock.
    bool Acquired() const { return acquired_; }

    // The message a front request arrives as at the holder's window: the
    // ClientMessage type (X11) or the window message (Windows); 0 where
    // there is none (the lock file).
    std::uint32_t FrontRequest() const;
    // The holder: the window that front requests go to (X11: its window
    // id). Nothing on Windows, where every top-level window is asked.
    void AnnounceWindow(std::uint64_t window);
    // A refused copy: asks the holder to bring its window to the front.
    // False when no request went out (no window announced yet, no display,
    // or this copy holds the lock itself).
    bool RequestFront();

  private:
    struct Held;  // what the lock holds, per platform (x11/, posix/, win32/)
    std::unique_ptr<Held> held_;
    std::string name_;
    bool acquired_ = false;
};

}  // namespace wl
