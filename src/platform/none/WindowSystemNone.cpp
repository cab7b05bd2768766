// Built where no window system backend is available.
#include "platform/WindowSystem.h"

namespace wl {

std::unique_ptr<WindowSystem> CreateWindowSystem() { return CreateNullWindowSystem(); }

std::unique_ptr<WindowSystem> CreateWindowSystem(DisplayConnection&) {
    return CreateNullWindowSystem();
}

}  // namespace wl
