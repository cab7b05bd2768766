#pragma once

// The capture driver: loads the capture library from the data folder, keeps
// a hidden capture window the library reports to, and turns one capture
// request into exactly one CaptureDone for the bar, either when the library
// reports "BL_HASSTRING" or when 200 ms have passed.
//
// The window system and the library sit behind two interfaces, so the
// pending-flag logic runs without either.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wl {

class Notifier;

// The four operations of the capture library.
class CaptureLibrary {
  public:
    virtual ~CaptureLibrary() = default;
    // Loads the library file; false when it cannot be loaded.
    virtual bool Load(const std::string& path) = 0;
    // Looks up one entry point by name; false when it is missing.
    virtual bool Resolve(std::string_view name) = 0;
    virtual void Unload() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool HasReset() const = 0;  // ResetNHW32 was found

    virtual bool SetNHW32() = 0;
    virtual void ResetNHW32() = 0;
    virtual void BL_SetFlag32(std::int32_t flag, unsigned long window, std::int32_t x,
                              std::int32_t y) = 0;
    virtual std::int32_t BL_GetText32(char* buffer, std::int32_t size, void* out) = 0;
};

struct CapturePoint {
    int x = 0;
    int y = 0;
};

struct CaptureRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The window under a point as CaptureAt needs it.
struct WindowUnderPoint {
    std::string className;
    CaptureRect rect;
};

// The window-system services of the driver.
class CaptureHost {
  public:
    virtual ~CaptureHost() = default;
    // The hidden capture window; 0 when it cannot be created.
    virtual unsigned long CreateCaptureWindow() = 0;
    virtual void DestroyCaptureWindow() = 0;
    // Registers the report message; 0 on failure.
    virtual std::uint32_t RegisterMessage(const std::string& name) = 0;
    // Topmost, without activating or redrawing (the strip at the point).
    virtual void PlaceCaptureWindow(int x, int y, int width, int height) = 0;
    // Back to (-1, -1), 1x1, repainting what it uncovers.
    virtual void ParkCaptureWindow() = 0;
    // False when nothing can be found under the point.
    virtual bool WindowAt(CapturePoint p, WindowUnderPoint& out) = 0;
    // The one-shot timeout; starting it again restarts it.
    virtual void StartTimeout(int ms) = 0;
    virtual void StopTimeout() = 0;
    // Queues CaptureDone for the bar.
    virtual void PostCaptureDone() = 0;
};

struct CaptureStrip {
    int x = 0;
    int width = 1;
};

// The strip the capture window covers for a capture at p: the span of a
// text control (class name in the fixed list; at most 200 pixels left of
// the point), else the one pixel column at the point.
CaptureStrip ComputeCaptureStrip(std::string_view className, const CaptureRect& rect,
                                 CapturePoint p);

class CaptureDriver {
  public:
    static constexpr std::int32_t kFlagBegin = 1001;
    static constexpr std::int32_t kFlagEnd = 1002;
    static constexpr int kTimeoutMs = 200;
    static constexpr std::int32_t kBufferSize = 1025;

    CaptureDriver(CaptureLibrary& library, CaptureHost& host, Notifier& notifier,
                  std::string libraryPath);
    ~CaptureDriver();
    CaptureDriver(const CaptureDriver&) = delete;
    CaptureDriver& operator=(const CaptureDriver&) = delete;

    // Loads the library, creates the capture window and registers the report
    // message; the capture window handle, or 0 on failure.
    unsigned long StartCapture();
    bool StopCapture();
    bool Started() const;

    void CaptureAt(CapturePoint p);
    // The capture window received a message; true when it was the report
    // (handled), false for the default handling.
    bool HandleMessage(std::uint32_t message, long status);
    // The timeout fired.
    void CaptureTimeout();

    // BL_GetText32 into the shared buffer; the buffer always ends in NUL.
    std::int32_t FetchText(std::int32_t size = kBufferSize);
    std::string BufferText() const;

    bool Pending() const { return pending_; }
    unsigned long CaptureWindow() const { return window_; }
    std::uint32_t ReportMessage() const { return message_; }

  private:
    bool LoadCaptureLibrary();
    void UnloadCaptureLibrary();

    CaptureLibrary& library_;
    CaptureHost& host_;
    Notifier& notifier_;
    std::string libraryPath_;
    unsigned long window_ = 0;
    std::uint32_t message_ = 0;
    bool pending_ = false;
    std::array<char, kBufferSize> buffer_{};
    std::array<unsigned char, 16> out_{};
};

}  // namespace wl
