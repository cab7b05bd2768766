#include "desktop/win32/FrameWatchWin32.h"

#include <windows.h>

#include <unordered_map>
#include <utility>

namespace wl {

namespace {

// The watches of this thread by hook: an out-of-context hook calls back on
// the thread that set it, with no room for a pointer of ours.
thread_local std::unordered_map<HWINEVENTHOOK, FrameWatchWin32*> watches;

void CALLBACK OnWindowEvent(HWINEVENTHOOK hook, DWORD, HWND window, LONG object, LONG child, DWORD,
                            DWORD) {
    if (object != OBJID_WINDOW || child != CHILDID_SELF || window == nullptr) return;
    // Child windows come and go by the hundred; only a top-level window (or
    // one already gone, which may have been one) can change the count.
    if (IsWindow(window) && GetAncestor(window, GA_PARENT) != GetDesktopWindow()) return;
    const auto found = watches.find(hook);
    if (found != watches.end()) found->second->Recount();
}

int CountTopLevel(const std::wstring& className) {
    int count = 0;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, className.c_str(), nullptr)) != nullptr)
        ++count;
    return count;
}

}  // namespace

FrameWatchWin32::FrameWatchWin32(std::wstring className, CountChanged changed)
    : className_(std::move(className)), changed_(std::move(changed)) {
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_HIDE, nullptr, OnWindowEvent, 0, 0,
                        WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (hook == nullptr) return;
    hook_ = hook;
    watches.emplace(hook, this);
    count_ = CountTopLevel(className_);
}

FrameWatchWin32::~FrameWatchWin32() {
    if (hook_ == nullptr) return;
    const auto hook = static_cast<HWINEVENTHOOK>(hook_);
    UnhookWinEvent(hook);
    watches.erase(hook);
}

void FrameWatchWin32::Recount() {
    const int count = CountTopLevel(className_);
    if (count == count_) return;
    count_ = count;
    if (changed_) changed_(count);
}

}  // namespace wl
