/*
 * Keeps windows in a map by id, with top-level ids in a separate vector searched in order, so
 * earlier-added windows are found first, and each child listed in its parent's children. Ids come
 * from a counter starting at 0x100, so 0 never names a window and serves as "none" in every
 * lookup. Setup calls build the tree, while the WindowSystem overrides read it and record effects:
 * caption writes per window, close requests, and FindChild, ScreenRect and PostClose as detail
 * calls.
 */
#include "platform/fake/FakeWindowSystem.h"

#include <algorithm>

#include "base/GbkCut.h"

namespace wl {

WindowId FakeWindowSystem::AddTopLevel(const std::string& className, const std::string& caption,
                                       WindowRect rect) {
    const WindowId id = nextId_++;
    windows_[id] = Window{className, caption, rect, 0, {}, 0};
    topLevel_.push_back(id);
    return id;
}

WindowId FakeWindowSystem::AddChild(WindowId parent, const std::string& className,
                                    WindowRect rect) {
    const WindowId id = nextId_++;
    windows_[id] = Window{className, {}, rect, parent, {}, 0};
    // The parent must exist: at() throws std::out_of_range otherwise.
    windows_.at(parent).children.push_back(id);
    return id;
}

void FakeWindowSystem::Destroy(WindowId window) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    // A copy, because each recursive Destroy erases the child from this very vector.
    const std::vector<WindowId> children = it->second.children;
    for (WindowId child : children) Destroy(child);
    const WindowId parent = windows_.at(window).parent;
    // Parent 0 marks a top-level window.
    if (parent != 0 && Exists(parent)) std::erase(windows_.at(parent).children, window);
    std::erase(topLevel_, window);
    windows_.erase(window);
    if (active_ == window) active_ = 0;
}

void FakeWindowSystem::OwnerSetsCaption(WindowId window, const std::string& caption) {
    windows_.at(window).caption = caption;
}

std::string FakeWindowSystem::Caption(WindowId window, int count) {
    auto it = windows_.find(window);
    if (it == windows_.end() || count <= 0) return {};
    // count acts like a buffer size with room for a terminator: count 1 passes a limit of 0 to
    // CutGbk.
    return CutGbk(it->second.caption, static_cast<std::size_t>(count - 1));
}

void FakeWindowSystem::SetCaption(WindowId window, const std::string& gbk) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    it->second.caption = gbk;
    // Counted here but not in OwnerSetsCaption, so tests can tell the program's writes from the
    // owner's.
    ++it->second.captionWrites;
}

WindowId FakeWindowSystem::FindTopLevel(std::string_view className) {
    for (WindowId id : topLevel_)
        if (windows_.at(id).className == className) return id;
    return 0;
}

WindowId FakeWindowSystem::FindChild(WindowId parent, std::string_view className) {
    ++detailCalls_;
    auto it = windows_.find(parent);
    if (it == windows_.end()) return 0;
    for (WindowId id : it->second.children)
        if (windows_.at(id).className == className) return id;
    return 0;
}

std::optional<WindowRect> FakeWindowSystem::ScreenRect(WindowId window) {
    ++detailCalls_;
    auto it = windows_.find(window);
    if (it == windows_.end()) return std::nullopt;
    return it->second.rect;
}

void FakeWindowSystem::PostClose(WindowId window) {
    ++detailCalls_;
    // Only recorded: the window stays until the test destroys it.
    if (Exists(window)) closeRequests_.push_back(window);
}

}  // namespace wl
