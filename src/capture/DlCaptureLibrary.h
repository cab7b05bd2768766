#pragma once

// The capture library as a shared object loaded with dlopen, or on Windows
// a DLL loaded with LoadLibraryW. The path must be absolute: a bare or
// relative name would make the loader search folders the user does not
// control.

#include "capture/CaptureDriver.h"

namespace wl {

class DlCaptureLibrary : public CaptureLibrary {
  public:
    DlCaptureLibrary() = default;
    ~DlCaptureLibrary() override;
    DlCaptureLibrary(const DlCaptureLibrary&) = delete;
    DlCaptureLibrary& operator=(const DlCaptureLibrary&) = delete;

    bool Load(const std::string& path) override;
    bool Resolve(std::string_view name) override;
    void Unload() override;
    bool IsLoaded() const override { return handle_ != nullptr; }
    bool HasReset() const override { return reset_ != nullptr; }

    bool SetNHW32() override;
    void ResetNHW32() override;
    void BL_SetFlag32(std::int32_t flag, unsigned long window, std::int32_t x,
                      std::int32_t y) override;
    std::int32_t BL_GetText32(char* buffer, std::int32_t size, void* out) override;

  private:
    using SetFlagFn = void (*)(int, unsigned long, int, int);
    using GetTextFn = int (*)(char*, int, void*);
    using SetFn = int (*)();
    using ResetFn = void (*)();

    void* handle_ = nullptr;
    SetFlagFn setFlag_ = nullptr;
    GetTextFn getText_ = nullptr;
    SetFn set_ = nullptr;
    ResetFn reset_ = nullptr;
};

}  // namespace wl
