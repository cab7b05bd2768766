#pragma once

// The single-instance lock without a display server: an flock on a file in
// the runtime folder (XDG_RUNTIME_DIR, else /tmp) named after the lock and
// the display, so one copy runs per display.

#include <string>

namespace wl {

// The locked file's descriptor, or -1. acquired is false when another
// process holds the lock; true also when no lock file can be made (the
// program runs rather than refuse to start).
int LockDisplayFile(const std::string& name, bool& acquired);

}  // namespace wl
