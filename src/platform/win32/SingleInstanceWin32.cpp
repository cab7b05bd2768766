#include <windows.h>

#include "base/Win32Text.h"
#include "platform/DisplayConnection.h"
#include "platform/SingleInstance.h"

namespace wl {

// The named mutex's handle while the lock is held.
struct SingleInstance::Held {
    HANDLE mutex = nullptr;

    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (mutex != nullptr) CloseHandle(mutex);
    }
};

SingleInstance::SingleInstance(const std::string& name, DisplayConnection&)
    : SingleInstance(name) {}

// A named mutex, created without taking ownership: it exists while any
// handle to it is open. The holder keeps its handle until it is destroyed
// (or the process ends); a refused attempt closes its own at once, so it
// never keeps the mutex alive for the holder's successor.
SingleInstance::SingleInstance(const std::string& name)
    : held_(std::make_unique<Held>()), name_(name) {
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, GbkToWide(name).c_str());
    if (mutex == nullptr) {
        // No mutex can be made (the name belongs to another kind of
        // object): run rather than refuse to start.
        acquired_ = true;
        return;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return;
    }
    held_->mutex = mutex;
    acquired_ = true;
}

SingleInstance::~SingleInstance() = default;

// The same message number in every process of the session.
std::uint32_t SingleInstance::FrontRequest() const {
    return RegisterWindowMessageW(GbkToWide(name_ + ".Show").c_str());
}

// The request is posted to every top-level window: nothing to announce.
void SingleInstance::AnnounceWindow(std::uint64_t) {}

// Windows lets only the foreground process (this one, just started by the
// learner) hand the foreground on: the holder may take it when it answers.
bool SingleInstance::RequestFront() {
    if (acquired_) return false;
    const UINT message = FrontRequest();
    if (message == 0) return false;
    AllowSetForegroundWindow(ASFW_ANY);
    return PostMessageW(HWND_BROADCAST, message, 0, 0) != FALSE;
}

}  // namespace wl
