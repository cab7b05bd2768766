#include <windows.h>

#include "base/Win32Text.h"
#include "platform/DisplayConnection.h"
#include "platform/SingleInstance.h"

namespace wl {

// A named mutex, created without taking ownership: it exists while any
// handle to it is open. The holder keeps its handle until it is destroyed
// (or the process ends); a refused attempt closes its own at once, so it
// never keeps the mutex alive for the holder's successor.
SingleInstance::SingleInstance(const std::string& name, DisplayConnection&)
    : SingleInstance(name) {}

SingleInstance::SingleInstance(const std::string& name) { Acquire(name, nullptr); }

void SingleInstance::Acquire(const std::string& name, DisplayConnection*) {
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
    mutex_ = mutex;
    acquired_ = true;
}

SingleInstance::~SingleInstance() {
    if (mutex_ != nullptr) CloseHandle(mutex_);
}

}  // namespace wl
