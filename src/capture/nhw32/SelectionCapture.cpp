// The screen word capture library for X11.
//
// A capture request (BL_SetFlag32 with flag 1001) reads the PRIMARY
// selection, the text the user selected or double-clicked, on the library's
// own X connection in a worker thread, keeps it as GBK and reports to the
// requesting window with a ClientMessage of type "BL_HASSTRING"
// (data.l[0] = 0: text ready, 1: nothing to read). Flag 1002 ends the
// request; a conversion still running then reports nothing.
//
// Exports (C linkage): SetNHW32, ResetNHW32, BL_SetFlag32, BL_GetText32.

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/Gbk.h"
#include "base/GbkCut.h"

#define CAPTURE_LIBRARY_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;
constexpr int kFlagBegin = 1001;
constexpr int kFlagEnd = 1002;
// How long the selection owner gets to answer; the caller gives up at 200 ms.
constexpr auto kConvertTimeout = std::chrono::milliseconds(150);
// Longest selection read, in 32-bit units.
constexpr std::uint32_t kMaxSelectionLength = 16384;

// One capture at a time: each request reads the PRIMARY selection on the
// worker thread and keeps it, as GBK, for the next BL_GetText32.
class SelectionCapture {
  public:
    bool Start() {
        worker_ = std::thread([this] { Run(); });
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return ready_.has_value(); });
        const bool ok = *ready_;
        lock.unlock();
        if (!ok) worker_.join();
        return ok;
    }

    ~SelectionCapture() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        cv_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    void Begin(unsigned long window) {
        {
            std::lock_guard lock(mutex_);
            ++requested_;
            target_ = static_cast<xcb_window_t>(window);
            text_.clear();
        }
        cv_.notify_all();
    }

    void End() {
        std::lock_guard lock(mutex_);
        ended_ = requested_;
    }

    // Copies the text into buf as a NUL-terminated string, cut to size - 1
    // bytes at a character boundary; the number of bytes copied.
    int CopyText(char* buf, int size) {
        std::lock_guard lock(mutex_);
        if (buf == nullptr || size <= 0) return 0;
        const std::size_t cut = wl::GbkCutLength(text_, static_cast<std::size_t>(size) - 1);
        std::memcpy(buf, text_.data(), cut);
        buf[cut] = '\0';
        return static_cast<int>(cut);
    }

  private:
    // Control bytes become blanks; blanks at both ends are dropped.
    static std::string Normalize(std::string text) {
        for (auto& ch : text)
            if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
        const auto first = text.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        const auto last = text.find_last_not_of(' ');
        return text.substr(first, last - first + 1);
    }

    xcb_atom_t Intern(const char* name) {
        auto cookie =
            xcb_intern_atom(conn_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(conn_, cookie, nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : kNoAtom;
        std::free(reply);
        return atom;
    }

    bool Connect() {
        conn_ = xcb_connect(nullptr, nullptr);
        if (conn_ == nullptr || xcb_connection_has_error(conn_) != 0) return false;
        const xcb_setup_t* setup = xcb_get_setup(conn_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
        if (screen == nullptr) return false;
        window_ = xcb_generate_id(conn_);
        xcb_create_window(conn_, XCB_COPY_FROM_PARENT, window_, screen->root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        utf8_ = Intern("UTF8_STRING");
        property_ = Intern("WORDLARK_CAPTURE");
        report_ = Intern("BL_HASSTRING");
        incr_ = Intern("INCR");
        return utf8_ != XCB_ATOM_NONE && property_ != XCB_ATOM_NONE && report_ != XCB_ATOM_NONE;
    }

    void Run() {
        const bool ok = Connect();
        {
            std::lock_guard lock(mutex_);
            ready_ = ok;
        }
        cv_.notify_all();
        if (ok) Loop();
        if (conn_ != nullptr) xcb_disconnect(conn_);
        conn_ = nullptr;
    }

    void Loop() {
        for (;;) {
            std::uint64_t request = 0;
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [this] { return stop_ || requested_ > handled_; });
                if (stop_) return;
                request = requested_;
            }
            const std::optional<std::string> utf8 = ReadPrimary();
            std::lock_guard lock(mutex_);
            if (stop_) return;
            handled_ = request;
            // A newer request is served next; an ended one reports nothing.
            if (request != requested_ || request <= ended_) continue;
            text_ = utf8 ? wl::Utf8ToGbk(Normalize(*utf8)) : std::string();
            Report(target_, text_.empty() ? 1 : 0);
        }
    }

    void Report(xcb_window_t target, std::uint32_t status) {
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = target;
        ev.type = report_;
        ev.data.data32[0] = status;
        xcb_send_event(conn_, 0, target, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&ev));
        xcb_flush(conn_);
    }

    // Asks the selection owner for PRIMARY as UTF-8 and waits for the answer.
    std::optional<std::string> ReadPrimary() {
        xcb_delete_property(conn_, window_, property_);
        xcb_convert_selection(conn_, window_, XCB_ATOM_PRIMARY, utf8_, property_, XCB_CURRENT_TIME);
        xcb_flush(conn_);
        const auto deadline = std::chrono::steady_clock::now() + kConvertTimeout;
        for (;;) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(conn_)) {
                const bool notify = (ev->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
                const auto* sn = reinterpret_cast<xcb_selection_notify_event_t*>(ev);
                const bool ours = notify && sn->requestor == window_;
                const xcb_atom_t property = ours ? sn->property : kNoAtom;
                std::free(ev);
                if (!ours) continue;
                if (property == XCB_ATOM_NONE) return std::nullopt;
                return FetchProperty();
            }
            if (xcb_connection_has_error(conn_) != 0) return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd pfd{xcb_get_file_descriptor(conn_), POLLIN, 0};
            ::poll(&pfd, 1, static_cast<int>(left.count()));
        }
    }

    std::optional<std::string> FetchProperty() {
        auto cookie = xcb_get_property(conn_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                       kMaxSelectionLength);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(conn_, cookie, nullptr);
        if (reply == nullptr) return std::nullopt;
        std::optional<std::string> result;
        // Incremental transfers are for very large selections: not a word.
        if (reply->type != incr_ && reply->format == 8) {
            const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
            const int len = xcb_get_property_value_length(reply);
            result = std::string(data, static_cast<std::size_t>(len > 0 ? len : 0));
        }
        std::free(reply);
        return result;
    }

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::optional<bool> ready_;
    bool stop_ = false;
    std::uint64_t requested_ = 0;
    std::uint64_t handled_ = 0;
    std::uint64_t ended_ = 0;
    xcb_window_t target_ = 0;
    std::string text_;

    // Used by the worker thread only.
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t report_ = XCB_ATOM_NONE;
    xcb_atom_t incr_ = XCB_ATOM_NONE;
};

std::mutex g_mutex;
SelectionCapture* g_capture = nullptr;

}  // namespace

CAPTURE_LIBRARY_EXPORT int SetNHW32() {
    std::lock_guard lock(g_mutex);
    if (g_capture != nullptr) return 1;
    auto* c = new SelectionCapture;
    if (!c->Start()) {
        delete c;
        return 0;
    }
    g_capture = c;
    return 1;
}

CAPTURE_LIBRARY_EXPORT void ResetNHW32() {
    std::lock_guard lock(g_mutex);
    delete g_capture;
    g_capture = nullptr;
}

CAPTURE_LIBRARY_EXPORT void BL_SetFlag32(int flag, unsigned long window, int /*x*/, int /*y*/) {
    std::lock_guard lock(g_mutex);
    if (g_capture == nullptr) return;
    if (flag == kFlagBegin && window != 0)
        g_capture->Begin(window);
    else if (flag == kFlagEnd)
        g_capture->End();
}

CAPTURE_LIBRARY_EXPORT int BL_GetText32(char* buf, int size, void* /*out*/) {
    std::lock_guard lock(g_mutex);
    return g_capture != nullptr ? g_capture->CopyText(buf, size) : 0;
}

namespace {

// A host that unloads the library, or ends, without calling ResetNHW32 must
// not leave the worker running: its code would be unmapped under it. Declared
// last, so it is destroyed before the state it stops.
struct StopWorkerAtUnload {
    ~StopWorkerAtUnload() { ResetNHW32(); }
} g_stopWorkerAtUnload;

}  // namespace
