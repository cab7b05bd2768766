#pragma once

// In-memory windows for unit tests: a stack of top-level windows (topmost
// first), their children, captions, rectangles, the active window, and a
// record of every close request and caption write.

#include <map>
#include <string>
#include <vector>

#include "platform/WindowSystem.h"

namespace wl {

class FakeWindowSystem final : public WindowSystem {
  public:
    struct Window {
        std::string className;
        std::string caption;  // GBK
        WindowRect rect;
        WindowId parent = 0;
        std::vector<WindowId> children;  // topmost first
        int captionWrites = 0;
    };

    // Adds a top-level window below the existing ones; returns its id.
    WindowId AddTopLevel(const std::string& className, const std::string& caption = {},
                         WindowRect rect = {});
    // Adds a child below parent's existing children; returns its id.
    WindowId AddChild(WindowId parent, const std::string& className, WindowRect rect = {});
    // Removes the window and its children.
    void Destroy(WindowId window);

    void SetActive(WindowId window) { active_ = window; }
    // The owning program changes the caption (not counted as a write).
    void OwnerSetsCaption(WindowId window, const std::string& caption);

    const Window& Get(WindowId window) const { return windows_.at(window); }
    bool Exists(WindowId window) const { return windows_.count(window) != 0; }
    const std::vector<WindowId>& CloseRequests() const { return closeRequests_; }
    // Number of calls of FindChild, ScreenRect and PostClose.
    int DetailCalls() const { return detailCalls_; }

    WindowId ActiveWindow() override { return active_; }
    std::string Caption(WindowId window, int count) override;
    void SetCaption(WindowId window, const std::string& gbk) override;
    WindowId FindTopLevel(std::string_view className) override;
    WindowId FindChild(WindowId parent, std::string_view className) override;
    std::optional<WindowRect> ScreenRect(WindowId window) override;
    void PostClose(WindowId window) override;

  private:
    std::map<WindowId, Window> windows_;
    std::vector<WindowId> topLevel_;  // topmost first
    std::vector<WindowId> closeRequests_;
    WindowId active_ = 0;
    WindowId nextId_ = 0x100;
    int detailCalls_ = 0;
};

}  // namespace wl
