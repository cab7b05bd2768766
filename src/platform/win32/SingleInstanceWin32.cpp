#include <windows.h>

#include "platform/SingleInstance.h"

namespace wl {

// A named mutex, created without taking ownership. Its handle stays open
// until the process ends, which releases it.
SingleInstance::SingleInstance(const std::string& name) {
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    acquired_ = !(mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS);
}

SingleInstance::~SingleInstance() = default;

}  // namespace wl
