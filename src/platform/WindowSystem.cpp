/*
 * Supplies the do-nothing window system: every query answers none (0, empty caption, no rectangle)
 * and every change is dropped, so callers run unchanged without a reachable window system.
 */
#include "platform/WindowSystem.h"

namespace wl {

namespace {

class NullWindowSystem final : public WindowSystem {
  public:
    WindowId ActiveWindow() override { return 0; }
    std::string Caption(WindowId, int) override { return {}; }
    void SetCaption(WindowId, const std::string&) override {}
    WindowId FindTopLevel(std::string_view) override { return 0; }
    WindowId FindChild(WindowId, std::string_view) override { return 0; }
    std::optional<WindowRect> ScreenRect(WindowId) override { return std::nullopt; }
    void PostClose(WindowId) override {}
};

}  // namespace

// Each call returns a fresh instance; it holds no state, so instances never differ.
std::unique_ptr<WindowSystem> CreateNullWindowSystem() {
    return std::make_unique<NullWindowSystem>();
}

}  // namespace wl
