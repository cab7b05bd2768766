#pragma once

// Windows: counts the top-level windows of one class and reports every
// change of the count, woken by a WinEvent hook on windows being created,
// shown, hidden or destroyed anywhere in the session, so nothing runs while
// no window comes or goes. The hook is out of context: its calls arrive
// through the message loop of the thread that made the watch (Qt's event
// loop, or any GetMessage/PeekMessage loop).
// Windows reports a window's creation reliably, its hiding and destruction
// not everywhere (Wine 8 sends no such events): whoever runs a check while
// windows of the class exist calls Recount() with each run, which notices
// the last one gone.

#include <functional>
#include <string>

namespace wl {

class FrameWatchWin32 {
  public:
    using CountChanged = std::function<void(int count)>;

    FrameWatchWin32(std::wstring className, CountChanged changed);
    ~FrameWatchWin32();
    FrameWatchWin32(const FrameWatchWin32&) = delete;
    FrameWatchWin32& operator=(const FrameWatchWin32&) = delete;

    // False when the system refused the hook: nothing is reported then.
    bool Hooked() const { return hook_ != nullptr; }
    // The windows of the class as last counted.
    int Count() const { return count_; }

    // Counts again and reports a change; the hook calls it on every
    // top-level window event.
    void Recount();

  private:
    std::wstring className_;
    CountChanged changed_;
    void* hook_ = nullptr;
    int count_ = 0;
};

}  // namespace wl
