// The capture library for Windows (nhw32.dll) through its loader, reading
// words from real controls of a second process (win32_test_windows) and
// reporting to a window of this one. Runs under Wine with a display, where
// no UI Automation client exists: the library reads the classic controls
// with window messages, which is what these cases see.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Win32Text.h"
#include "capture/DlCaptureLibrary.h"
#include "support/Win32TestProcess.h"

namespace wl {
namespace {

using test::ExeFolder;

// The library beside the data, where the program loads it from.
std::string LibraryPath() { return WideToPath(ExeFolder() + L"data\\nhw32.dll"); }

// The second process, with the control commands these tests use.
class OtherProcess : public test::Win32TestProcess {
  public:
    std::uint64_t Window(int x, int y, int w, int h) {
        return Number(Ask("window WlCaptureTop popup " + Args(x, y, w, h)));
    }
    // A control of a system class with its text.
    std::uint64_t Control(std::uint64_t parent, const std::string& cls, const std::string& utf8,
                          int x, int y, int w, int h) {
        const std::uint64_t c =
            Number(Ask("child " + std::to_string(parent) + " " + cls + " " + Args(x, y, w, h)));
        Ask("settext " + std::to_string(c) + " " + test::Hex(utf8));
        return c;
    }
    // A screen point inside the character at index of an edit control.
    POINT InsideChar(std::uint64_t edit, int index) {
        const POINT a = CharPos(edit, index);
        const POINT b = CharPos(edit, index + 1);
        return POINT{(a.x + b.x) / 2, a.y + 6};
    }

  private:
    POINT CharPos(std::uint64_t edit, int index) {
        std::istringstream in(Ask("charpos " + std::to_string(edit) + " " + std::to_string(index)));
        POINT p{};
        in >> p.x >> p.y;
        return p;
    }
};

// A hidden window of this process that the library reports to.
class ReportWindow {
  public:
    ReportWindow() {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"WlCaptureReport";
        RegisterClassExW(&wc);
        window_ = CreateWindowExW(0, L"WlCaptureReport", L"", WS_POPUP, -1, -1, 1, 1, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        message_ = RegisterWindowMessageW(L"BL_HASSTRING");
    }
    ~ReportWindow() { DestroyWindow(window_); }
    ReportWindow(const ReportWindow&) = delete;
    ReportWindow& operator=(const ReportWindow&) = delete;

    unsigned long Handle() const {
        return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window_));
    }

    // The report's wParam, once it came; nothing after the wait.
    std::optional<WPARAM> WaitForReport(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.hwnd == window_ && msg.message == message_) return msg.wParam;
                DispatchMessageW(&msg);
            }
        }
        return std::nullopt;
    }

  private:
    HWND window_ = nullptr;
    UINT message_ = 0;
};

class CaptureWin32Test : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(library_.Load(LibraryPath())) << LibraryPath();
        for (const char* name : {"BL_SetFlag32", "BL_GetText32", "SetNHW32", "ResetNHW32"})
            ASSERT_TRUE(library_.Resolve(name)) << name;
        ASSERT_TRUE(library_.SetNHW32());
    }
    void TearDown() override {
        library_.ResetNHW32();
        library_.Unload();
    }

    // One capture as the driver makes it: begin, wait for the report, end,
    // fetch. The text in the report's "ready" case, nullopt for "none".
    std::optional<std::string> CaptureAt(POINT p) {
        library_.BL_SetFlag32(1001, report_.Handle(), p.x, p.y);
        const std::optional<WPARAM> status = report_.WaitForReport();
        library_.BL_SetFlag32(1002, 0, 0, 0);
        EXPECT_TRUE(status.has_value()) << "no report at " << p.x << "," << p.y;
        char buf[1025] = "junk";
        const int n = library_.BL_GetText32(buf, sizeof buf, out_);
        if (status != WPARAM{0}) {
            EXPECT_EQ(n, 0);
            EXPECT_STREQ(buf, "");
            return std::nullopt;
        }
        EXPECT_EQ(n, static_cast<int>(std::string(buf).size()));
        return std::string(buf);
    }

    DlCaptureLibrary library_;
    ReportWindow report_;
    unsigned char out_[16] = {};
};

TEST_F(CaptureWin32Test, LoadsOnlyByAbsolutePath) {
    DlCaptureLibrary other;
    for (const std::string& path :
         {std::string("nhw32.dll"), std::string("data\\nhw32.dll"),
          std::string(".\\data\\nhw32.dll"), std::string("C:nhw32.dll"), std::string()})
        EXPECT_FALSE(other.Load(path)) << path;
    EXPECT_FALSE(other.Load("C:\\no such folder\\nhw32.dll"));
    std::string forward = LibraryPath();
    for (char& c : forward)
        if (c == '\\') c = '/';
    EXPECT_TRUE(other.Load(forward)) << forward;
}

TEST_F(CaptureWin32Test, StartsOnceAndStopsTwice) {
    EXPECT_TRUE(library_.SetNHW32());  // already running: still ready
    library_.ResetNHW32();
    library_.ResetNHW32();
    char buf[8] = "junk";
    EXPECT_EQ(library_.BL_GetText32(buf, sizeof buf, out_), 0);
    // Requests while stopped are ignored, and no report comes.
    library_.BL_SetFlag32(1001, report_.Handle(), 0, 0);
    EXPECT_FALSE(report_.WaitForReport(std::chrono::milliseconds(500)).has_value());
    EXPECT_TRUE(library_.SetNHW32());
}

TEST_F(CaptureWin32Test, ReadsTheWordUnderThePoint) {
    OtherProcess other;
    const std::uint64_t top = other.Window(100, 100, 500, 260);
    const std::string text = "hello wide-world it's \xe4\xbd\xa0\xe5\xa5\xbd end";
    const std::uint64_t edit = other.Control(top, "Edit", text, 0, 0, 500, 40);
    const std::uint64_t secret = other.Control(top, "Edit", "secret", 0, 50, 500, 40);
    ASSERT_EQ(other.Ask("password " + std::to_string(secret)), "ok");
    other.Control(top, "Button", "&Cancel", 0, 100, 200, 40);
    other.Control(top, "Static", "Dictionary", 0, 150, 200, 40);
    other.Control(top, "Static", "Save as", 250, 150, 200, 40);
    other.Control(top, "Static", "&Open", 250, 100, 200, 40);

    struct Case {
        const char* what;
        POINT point;
        std::optional<std::string> word;  // GBK; nullopt: "none"
    };
    const std::vector<Case> cases = {
        {"first word", other.InsideChar(edit, 0), "hello"},
        {"last letter of a word", other.InsideChar(edit, 4), "hello"},
        {"blank between words", other.InsideChar(edit, 5), std::nullopt},
        {"hyphen joins", other.InsideChar(edit, 8), "wide-world"},
        {"apostrophe joins", other.InsideChar(edit, 17), "it's"},
        {"Chinese as GBK", other.InsideChar(edit, 22), "\xc4\xe3\xba\xc3"},
        {"password field", other.InsideChar(secret, 2), std::nullopt},
        {"button caption", POINT{150, 220}, "Cancel"},
        {"one-word label", POINT{150, 270}, "Dictionary"},
        {"label with a mnemonic", POINT{350, 220}, "Open"},
        {"label of two words", POINT{350, 270}, std::nullopt},
        {"window without text", POINT{480, 340}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CaptureAt(c.point), c.word);
    }
}

TEST_F(CaptureWin32Test, CutsTheTextAtACharacterBoundary) {
    OtherProcess other;
    const std::uint64_t top = other.Window(100, 100, 300, 60);
    const std::uint64_t edit =
        other.Control(top, "Edit", "\xe4\xbd\xa0\xe5\xa5\xbd ok", 0, 0, 300, 40);
    ASSERT_EQ(CaptureAt(other.InsideChar(edit, 0)), std::string("\xc4\xe3\xba\xc3"));

    struct Cut {
        int size;
        int copied;
        std::string text;
    };
    for (const Cut& c : std::vector<Cut>{{1025, 4, "\xc4\xe3\xba\xc3"},
                                         {5, 4, "\xc4\xe3\xba\xc3"},
                                         {4, 2, "\xc4\xe3"},
                                         {3, 2, "\xc4\xe3"},
                                         {2, 0, ""},
                                         {1, 0, ""}}) {
        char buf[1025];
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(library_.BL_GetText32(buf, c.size, out_), c.copied) << c.size;
        EXPECT_EQ(std::string(buf), c.text) << c.size;
    }
    char untouched[4] = "abc";
    EXPECT_EQ(library_.BL_GetText32(untouched, 0, out_), 0);
    EXPECT_STREQ(untouched, "abc");
}

TEST_F(CaptureWin32Test, NeverReadsTheHostsOwnWindows) {
    // A window of this process with a word at the point: reading it would
    // ask this thread, which is busy waiting for the report.
    const HWND own = CreateWindowExW(0, L"Edit", L"hello", WS_POPUP | WS_VISIBLE, 600, 100, 200, 40,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(CaptureAt(POINT{610, 115}), std::nullopt);
    DestroyWindow(own);
}

TEST_F(CaptureWin32Test, UnloadingWithoutResetKeepsItSafe) {
    OtherProcess other;
    const std::uint64_t top = other.Window(100, 100, 300, 60);
    const std::uint64_t edit = other.Control(top, "Edit", "again", 0, 0, 300, 40);
    // The worker holds the library: freeing it without ResetNHW32 leaves
    // the code it runs mapped, and a second load finds it still running.
    library_.Unload();
    ASSERT_TRUE(library_.Load(LibraryPath()));
    for (const char* name : {"BL_SetFlag32", "BL_GetText32", "SetNHW32", "ResetNHW32"})
        ASSERT_TRUE(library_.Resolve(name)) << name;
    EXPECT_TRUE(library_.SetNHW32());
    EXPECT_EQ(CaptureAt(other.InsideChar(edit, 1)), std::string("again"));
}

}  // namespace
}  // namespace wl
