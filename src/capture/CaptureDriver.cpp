/*
 * Drives the capture library through the CaptureLibrary and CaptureHost interfaces. StartCapture
 * loads the library, resolves its four entry points and calls SetNHW32, then creates the capture
 * window and registers the report message; any failure unloads the library and returns 0.
 * CaptureAt stretches the capture window over the strip under the point, signals the begin flag,
 * parks the window, starts the timeout and sets the pending flag. HandleMessage acts only while
 * that flag is set, and CaptureTimeout ends a capture that is still pending; each clears the flag,
 * ends the capture, can fetch text and posts CaptureDone.
 */
#include "capture/CaptureDriver.h"

#include <utility>

#include "base/ByteString.h"
#include "base/Notifier.h"

namespace wl {

namespace {

// Window classes of text controls: the capture strip spans the control.
constexpr std::string_view kTextClasses[] = {
    "Edit",
    "Internet Explorer_Server",
    "RichEdit",
    "RichEdit20A",
    "RichEdit20W",
    "HTML_Internet Explorer",
    "ThunderTextBox",
    "ThunderRT5TextBox",
    "ThunderRT6TextBox",
    "EXCEL<",
    "EXCEL7",
    "EXCEL6",
    "ConsoleWindowClass",
    "tty",
    "ttyGrab",
};

constexpr std::string_view kEntryPoints[] = {"BL_SetFlag32", "BL_GetText32", "SetNHW32",
                                             "ResetNHW32"};

}  // namespace

// The trimmed class name must match a list entry exactly. With left 100, right 700 and p.x 500,
// the strip first runs from 96 with width 592; since 500 - 96 = 404 is over 200, x moves to 300
// while the width stays 592.
CaptureStrip ComputeCaptureStrip(std::string_view className, const CaptureRect& rect,
                                 CapturePoint p) {
    const std::string_view name = TrimView(className);
    for (const auto cls : kTextClasses) {
        if (name != cls) continue;
        CaptureStrip s{rect.left - 4, rect.right - rect.left - 8};
        if (p.x - s.x > 200) s.x = p.x - 200;
        return s;
    }
    return CaptureStrip{p.x, 1};
}

CaptureDriver::CaptureDriver(CaptureLibrary& library, CaptureHost& host, Notifier& notifier,
                             std::string libraryPath)
    : library_(library), host_(host), notifier_(notifier), libraryPath_(std::move(libraryPath)) {}

CaptureDriver::~CaptureDriver() { StopCapture(); }

bool CaptureDriver::LoadCaptureLibrary() {
    // Each failure shows its own warning and returns false, and StartCapture then unloads whatever
    // did load.
    if (!library_.Load(libraryPath_)) {
        notifier_.Message("装载动态链接库失败", "警告", MsgIcon::Warning);
        return false;
    }
    for (const auto name : kEntryPoints) {
        if (!library_.Resolve(name)) {
            notifier_.Message("装载屏幕取词动态链接库函数: " + std::string(name) + "失败!", "信息",
                              MsgIcon::Warning);
            return false;
        }
    }
    if (!library_.SetNHW32()) {
        notifier_.Message("无法设置屏幕取词!", "信息", MsgIcon::Warning);
        return false;
    }
    return true;
}

void CaptureDriver::UnloadCaptureLibrary() {
    if (!library_.IsLoaded()) return;
    // ResetNHW32 is called only when the library reports having it, since a load that failed
    // partway may not have resolved it.
    if (library_.HasReset()) library_.ResetNHW32();
    library_.Unload();
}

unsigned long CaptureDriver::StartCapture() {
    // A second call while started returns the same window without reloading anything.
    if (Started()) return window_;
    if (!LoadCaptureLibrary()) {
        UnloadCaptureLibrary();
        return 0;
    }
    // A window kept from an earlier start is reused.
    if (window_ == 0) window_ = host_.CreateCaptureWindow();
    if (window_ == 0) {
        UnloadCaptureLibrary();
        return 0;
    }
    message_ = host_.RegisterMessage("BL_HASSTRING");
    if (message_ == 0) {
        UnloadCaptureLibrary();
        return 0;
    }
    return window_;
}

bool CaptureDriver::StopCapture() {
    // The timeout is stopped whenever a capture could have started it.
    if (pending_ || library_.IsLoaded()) host_.StopTimeout();
    pending_ = false;
    UnloadCaptureLibrary();
    if (window_ != 0) {
        host_.DestroyCaptureWindow();
        window_ = 0;
    }
    message_ = 0;
    return true;
}

bool CaptureDriver::Started() const { return library_.IsLoaded() && window_ != 0 && message_ != 0; }

void CaptureDriver::CaptureAt(CapturePoint p) {
    if (!Started()) return;
    CaptureStrip strip{p.x, 1};
    WindowUnderPoint under;
    if (host_.WindowAt(p, under)) strip = ComputeCaptureStrip(under.className, under.rect, p);
    host_.PlaceCaptureWindow(strip.x, p.y - 1, strip.width, 1);
    pending_ = true;
    // The window covers the strip only around the begin call and is then moved back to (-1, -1).
    library_.BL_SetFlag32(kFlagBegin, window_, p.x, p.y);
    host_.ParkCaptureWindow();
    host_.StartTimeout(kTimeoutMs);
}

bool CaptureDriver::HandleMessage(std::uint32_t message, long status) {
    // Other messages, or a report that arrives with nothing pending (for example after the timeout
    // already ended the capture), return false so default handling applies.
    if (message == 0 || message != message_ || !pending_ || !Started()) return false;
    pending_ = false;
    host_.StopTimeout();
    library_.BL_SetFlag32(kFlagEnd, 0, 0, 0);
    // Text is fetched only for status 0, but CaptureDone is posted either way.
    if (status == 0) FetchText();
    host_.PostCaptureDone();
    return true;
}

void CaptureDriver::CaptureTimeout() {
    if (pending_) {
        pending_ = false;
        if (library_.IsLoaded()) {
            library_.BL_SetFlag32(kFlagEnd, 0, 0, 0);
            // A timeout asks for at most 1024 bytes, one less than the buffer.
            FetchText(kBufferSize - 1);
        }
    }
    host_.StopTimeout();
    host_.PostCaptureDone();
}

std::int32_t CaptureDriver::FetchText(std::int32_t size) {
    if (!library_.IsLoaded()) return 0;
    // Sizes above 1025 are capped so the library is never told the buffer is larger than it is.
    if (size > kBufferSize) size = kBufferSize;
    const std::int32_t n = library_.BL_GetText32(buffer_.data(), size, out_.data());
    // Whatever the library wrote, the buffer reads as a terminated string.
    buffer_.back() = '\0';
    return n;
}

std::string CaptureDriver::BufferText() const { return std::string(buffer_.data()); }

}  // namespace wl
