// The screen word capture library for Windows.
//
// A capture request (BL_SetFlag32 with flag 1001) reads the word under a
// screen point on the library's worker thread, keeps it as GBK and reports
// to the requesting window with the registered message "BL_HASSTRING"
// (wParam 0: text ready, 1: nothing to read). Flag 1002 ends the request; a
// reading still running then reports nothing.
//
// The word comes from UI Automation: the element at the point, its text
// pattern's range at the point expanded to a word. An element without a
// text pattern gives its Name only where that is the text it shows (a
// label, a button, a menu or list item) and is one word. Where the system
// offers no UI Automation client, the word is read with window messages
// from the classic controls: the word under the point in an edit control,
// the caption of a label or button when it is one word. Password fields and
// the host's own windows are never read.
//
// Exports (C linkage): SetNHW32, ResetNHW32, BL_SetFlag32, BL_GetText32.

#include <objbase.h>
#include <oleauto.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/GbkCut.h"
#include "base/Win32Text.h"
#include "capture/nhw32/UiaClient.h"

#define CAPTURE_LIBRARY_EXPORT extern "C" __declspec(dllexport)

namespace {

constexpr int kFlagBegin = 1001;
constexpr int kFlagEnd = 1002;
// Longest word read from a text range, in UTF-16 units.
constexpr int kMaxWordLength = 256;
// How long another program gets to answer a window message.
constexpr UINT kAnswerTimeoutMs = 100;
// How long SetNHW32 waits for the worker to be ready, ResetNHW32 for it to end.
constexpr DWORD kStartTimeoutMs = 5000;
constexpr DWORD kStopTimeoutMs = 2000;
// Edit controls index their characters with 16 bits.
constexpr std::size_t kMaxEditText = 0xFFFF;

class ExclusiveLock {
  public:
    explicit ExclusiveLock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~ExclusiveLock() { ReleaseSRWLockExclusive(&lock_); }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

  private:
    SRWLOCK& lock_;
};

// A COM reference, released at the end of its scope.
template <typename T>
class Ref {
  public:
    Ref() = default;
    ~Ref() {
        if (p_ != nullptr) p_->Release();
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T** Out() { return &p_; }
    void** OutVoid() { return reinterpret_cast<void**>(&p_); }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

std::wstring TakeString(BSTR text) {
    std::wstring out = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return out;
}

// Control characters become blanks; blanks at both ends are dropped.
std::wstring Normalize(std::wstring text) {
    for (auto& ch : text)
        if (ch < 0x20) ch = L' ';
    const auto first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return {};
    const auto last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

// A caption as one word, or nothing when it holds more than one.
std::wstring SingleWord(const std::wstring& caption) {
    std::wstring text = Normalize(caption);
    return text.find(L' ') == std::wstring::npos ? text : std::wstring();
}

bool IsWordChar(wchar_t ch) { return IsCharAlphaNumericW(ch) || ch == L'\'' || ch == L'-'; }

// The word around text[index]; empty when that is no word character.
std::wstring WordAt(std::wstring_view text, std::size_t index) {
    if (index >= text.size() || !IsWordChar(text[index])) return {};
    std::size_t begin = index;
    std::size_t end = index + 1;
    while (begin > 0 && IsWordChar(text[begin - 1])) --begin;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    // Apostrophes and hyphens only join letters.
    while (begin < end && !IsCharAlphaNumericW(text[begin])) ++begin;
    while (end > begin && !IsCharAlphaNumericW(text[end - 1])) --end;
    return std::wstring(text.substr(begin, end - begin));
}

bool Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
    return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                               kAnswerTimeoutMs, &answer) != 0;
}

// The window's text, asked for with a timeout (the window may belong to a
// program that does not answer).
std::wstring WindowText(HWND window) {
    DWORD_PTR length = 0;
    if (!Ask(window, WM_GETTEXTLENGTH, 0, 0, length) || length == 0 || length > kMaxEditText)
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), copied))
        return {};
    text.resize(copied < length ? copied : length);
    return text;
}

// A caption without its mnemonic marks ("&Open" is "Open", "&&" is "&").
std::wstring WithoutMnemonics(const std::wstring& caption) {
    std::wstring out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
        out.push_back(caption[i]);
    }
    return out;
}

// The deepest visible child window of window at the screen point.
HWND DeepestWindowAt(HWND window, POINT pt) {
    for (int depth = 0; depth < 32; ++depth) {
        POINT client = pt;
        if (!ScreenToClient(window, &client)) break;
        const HWND child = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE);
        if (child == nullptr || child == window) break;
        window = child;
    }
    return window;
}

// The word under pt in a classic control, read with window messages.
std::wstring ReadFromWindow(HWND window, POINT pt) {
    wchar_t cls[32] = {};
    if (GetClassNameW(window, cls, 32) == 0) return {};
    if (lstrcmpiW(cls, L"Edit") == 0) {
        if ((GetWindowLongPtrW(window, GWL_STYLE) & ES_PASSWORD) != 0) return {};
        const std::wstring text = WindowText(window);
        if (text.empty()) return {};
        POINT client = pt;
        if (!ScreenToClient(window, &client)) return {};
        DWORD_PTR at = 0;
        const LPARAM where = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
        if (!Ask(window, EM_CHARFROMPOS, 0, where, at)) return {};
        return WordAt(text, LOWORD(at));
    }
    if (lstrcmpiW(cls, L"Static") == 0) {
        const std::wstring text = WindowText(window);
        const bool plain = (GetWindowLongPtrW(window, GWL_STYLE) & SS_NOPREFIX) != 0;
        return SingleWord(plain ? text : WithoutMnemonics(text));
    }
    if (lstrcmpiW(cls, L"Button") == 0) return SingleWord(WithoutMnemonics(WindowText(window)));
    return {};
}

bool NameIsShownText(int controlType) {
    switch (controlType) {
        case wl::uia::kButtonControlType:
        case wl::uia::kCheckBoxControlType:
        case wl::uia::kHyperlinkControlType:
        case wl::uia::kListItemControlType:
        case wl::uia::kMenuItemControlType:
        case wl::uia::kRadioButtonControlType:
        case wl::uia::kTabItemControlType:
        case wl::uia::kTextControlType:
        case wl::uia::kTreeItemControlType:
        case wl::uia::kHeaderItemControlType:
            return true;
        default:
            return false;
    }
}

// The word under pt through UI Automation.
std::wstring ReadWithAutomation(wl::uia::Automation& automation, POINT pt) {
    Ref<wl::uia::Element> element;
    if (FAILED(automation.ElementFromPoint(pt, element.Out())) || !element) return {};
    BOOL password = FALSE;
    if (SUCCEEDED(element->get_CurrentIsPassword(&password)) && password) return {};
    Ref<wl::uia::TextPattern> pattern;
    if (SUCCEEDED(element->GetCurrentPatternAs(wl::uia::kTextPatternId, wl::uia::kIidTextPattern,
                                               pattern.OutVoid())) &&
        pattern) {
        Ref<wl::uia::TextRange> range;
        if (FAILED(pattern->RangeFromPoint(pt, range.Out())) || !range) return {};
        if (FAILED(range->ExpandToEnclosingUnit(wl::uia::kTextUnitWord))) return {};
        BSTR text = nullptr;
        if (FAILED(range->GetText(kMaxWordLength, &text))) return {};
        return Normalize(TakeString(text));
    }
    int controlType = 0;
    if (FAILED(element->get_CurrentControlType(&controlType)) || !NameIsShownText(controlType))
        return {};
    BSTR name = nullptr;
    if (FAILED(element->get_CurrentName(&name))) return {};
    return SingleWord(TakeString(name));
}

// What the library and its worker share. The worker keeps its own
// reference: a worker that outlives ResetNHW32 (stuck in a call to a program
// that does not answer) still finds it.
struct Shared {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE wake = CONDITION_VARIABLE_INIT;
    int ready = -1;  // -1 starting, 0 failed, 1 running
    bool stop = false;
    std::uint64_t requested = 0;
    std::uint64_t handled = 0;
    std::uint64_t ended = 0;
    HWND target = nullptr;
    POINT point{};
    UINT message = 0;
    std::string text;  // GBK
};

struct WorkerStart {
    std::shared_ptr<Shared> shared;
    HMODULE module = nullptr;
};

void SetReady(Shared& s, bool ok) {
    {
        ExclusiveLock lock(s.lock);
        s.ready = ok ? 1 : 0;
    }
    WakeAllConditionVariable(&s.wake);
}

void Serve(Shared& s, wl::uia::Automation* automation) {
    const DWORD self = GetCurrentProcessId();
    for (;;) {
        std::uint64_t request = 0;
        POINT pt{};
        {
            ExclusiveLock lock(s.lock);
            while (!s.stop && s.requested <= s.handled)
                SleepConditionVariableSRW(&s.wake, &s.lock, INFINITE, 0);
            if (s.stop) return;
            request = s.requested;
            pt = s.point;
        }
        std::wstring word;
        HWND window = WindowFromPoint(pt);
        DWORD owner = 0;
        if (window != nullptr) GetWindowThreadProcessId(window, &owner);
        // The host's own windows answer on its GUI thread, which may be
        // waiting for this one.
        if (window != nullptr && owner != self) {
            word = automation != nullptr ? ReadWithAutomation(*automation, pt)
                                         : ReadFromWindow(DeepestWindowAt(window, pt), pt);
        }
        ExclusiveLock lock(s.lock);
        if (s.stop) return;
        s.handled = request;
        // A newer request is served next; an ended one reports nothing.
        if (request != s.requested || request <= s.ended) continue;
        s.text = wl::WideToGbk(word);
        PostMessageW(s.target, s.message, s.text.empty() ? 1 : 0, 0);
    }
}

void Work(Shared& s) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        SetReady(s, false);
        return;
    }
    // Without a UI Automation client (not every system has one) the classic
    // controls are still read.
    wl::uia::Automation* automation = nullptr;
    if (FAILED(CoCreateInstance(wl::uia::kClsidAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                wl::uia::kIidAutomation, reinterpret_cast<void**>(&automation))))
        automation = nullptr;
    SetReady(s, true);
    Serve(s, automation);
    if (automation != nullptr) automation->Release();
    CoUninitialize();
}

DWORD WINAPI WorkerMain(void* param) {
    HMODULE module = nullptr;
    {
        std::unique_ptr<WorkerStart> start(static_cast<WorkerStart*>(param));
        module = start->module;
        Work(*start->shared);
    }
    // The worker holds the library loaded until here, so a host that frees
    // it without ResetNHW32 never unmaps code that still runs.
    FreeLibraryAndExitThread(module, 0);
}

// Waits for the worker to end, at most timeoutMs. Messages sent to this
// thread meanwhile are handled (the worker's end, or a window it asked
// about, may wait for them); posted ones stay queued for their loop.
void WaitForWorker(HANDLE thread, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return;
        const DWORD left = static_cast<DWORD>(deadline - now);
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &thread, left, QS_SENDMESSAGE, 0);
        if (woke != WAIT_OBJECT_0 + 1) return;  // ended, timed out or failed
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

class Capture {
  public:
    Capture() : shared_(std::make_shared<Shared>()) {}

    ~Capture() {
        {
            ExclusiveLock lock(shared_->lock);
            shared_->stop = true;
        }
        WakeAllConditionVariable(&shared_->wake);
        if (thread_ != nullptr) {
            // A worker stuck in a call to another program ends on its own later.
            WaitForWorker(thread_, kStopTimeoutMs);
            CloseHandle(thread_);
        }
    }

    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    bool Start() {
        shared_->message = RegisterWindowMessageW(L"BL_HASSTRING");
        if (shared_->message == 0) return false;
        auto start = std::make_unique<WorkerStart>();
        start->shared = shared_;
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                reinterpret_cast<LPCWSTR>(&WorkerMain), &start->module))
            return false;
        const HMODULE module = start->module;
        thread_ = CreateThread(nullptr, 0, WorkerMain, start.get(), 0, nullptr);
        if (thread_ == nullptr) {
            FreeLibrary(module);
            return false;
        }
        start.release();
        ExclusiveLock lock(shared_->lock);
        while (shared_->ready < 0)
            if (!SleepConditionVariableSRW(&shared_->wake, &shared_->lock, kStartTimeoutMs, 0))
                break;
        return shared_->ready == 1;
    }

    void Begin(HWND window, int x, int y) {
        {
            ExclusiveLock lock(shared_->lock);
            ++shared_->requested;
            shared_->target = window;
            shared_->point = POINT{x, y};
            shared_->text.clear();
        }
        WakeAllConditionVariable(&shared_->wake);
    }

    void End() {
        ExclusiveLock lock(shared_->lock);
        shared_->ended = shared_->requested;
    }

    // Copies the text into buf as a NUL-terminated string, cut to size - 1
    // bytes at a character boundary; the number of bytes copied.
    int CopyText(char* buf, int size) {
        ExclusiveLock lock(shared_->lock);
        if (buf == nullptr || size <= 0) return 0;
        const std::string& text = shared_->text;
        const std::size_t cut = wl::GbkCutLength(text, static_cast<std::size_t>(size) - 1);
        std::memcpy(buf, text.data(), cut);
        buf[cut] = '\0';
        return static_cast<int>(cut);
    }

  private:
    std::shared_ptr<Shared> shared_;
    HANDLE thread_ = nullptr;
};

SRWLOCK g_lock = SRWLOCK_INIT;
Capture* g_capture = nullptr;

// Window handles are 32-bit values, sign-extended to the pointer's width.
HWND ToWindow(unsigned long window) {
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(window)));
}

}  // namespace

CAPTURE_LIBRARY_EXPORT int SetNHW32() {
    ExclusiveLock lock(g_lock);
    if (g_capture != nullptr) return 1;
    auto* c = new Capture;
    if (!c->Start()) {
        delete c;
        return 0;
    }
    g_capture = c;
    return 1;
}

CAPTURE_LIBRARY_EXPORT void ResetNHW32() {
    ExclusiveLock lock(g_lock);
    delete g_capture;
    g_capture = nullptr;
}

CAPTURE_LIBRARY_EXPORT void BL_SetFlag32(int flag, unsigned long window, int x, int y) {
    ExclusiveLock lock(g_lock);
    if (g_capture == nullptr) return;
    if (flag == kFlagBegin && window != 0)
        g_capture->Begin(ToWindow(window), x, y);
    else if (flag == kFlagEnd)
        g_capture->End();
}

CAPTURE_LIBRARY_EXPORT int BL_GetText32(char* buf, int size, void* /*out*/) {
    ExclusiveLock lock(g_lock);
    return g_capture != nullptr ? g_capture->CopyText(buf, size) : 0;
}
