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
SingleInstance::SingleInstance(const std::string& name) : held_(std::make_unique<Held>()) {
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

}  // namespace wl
