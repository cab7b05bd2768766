// The Win32 window system, the single-instance lock, the title echo, the
// pop-up blocker and its frame watch against real windows of a second
// process (win32_test_windows). Runs under Wine with a display, once per
// ANSI code page: captions must be GBK whatever the system's code page is.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/PopupBlocker.h"
#include "desktop/TitleEcho.h"
#include "desktop/win32/FrameWatchWin32.h"
#include "platform/SingleInstance.h"
#include "platform/WindowSystem.h"
#include "support/Win32TestProcess.h"

namespace wl {
namespace {

using test::Hex;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Handles this thread's messages (the frame watch's hook calls come that
// way) until done() holds or five seconds have passed.
bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return true;
}

// The second process, with the window commands these tests use.
class OtherProcess : public test::Win32TestProcess {
  public:
    WindowId Window(const std::string& cls, const std::string& style, int x, int y, int w, int h) {
        return Id(Ask("window " + cls + " " + style + " " + Args(x, y, w, h)));
    }
    WindowId Child(WindowId parent, const std::string& cls, int x, int y, int w, int h) {
        return Id(Ask("child " + std::to_string(parent) + " " + cls + " " + Args(x, y, w, h)));
    }
    void SetText(WindowId w, const std::string& utf8) {
        Ask("settext " + std::to_string(w) + " " + Hex(utf8));
    }
    // The caption as the window itself holds it, in UTF-8 (hex).
    std::string TextHex(WindowId w) { return Ask("text " + std::to_string(w)).substr(1); }
    bool Exists(WindowId w) { return Ask("exists " + std::to_string(w)) == "1"; }
    void Destroy(WindowId w) { Ask("destroy " + std::to_string(w)); }

  private:
    static WindowId Id(const std::string& answer) { return static_cast<WindowId>(Number(answer)); }
};

class Win32Windows : public testing::Test {
  protected:
    OtherProcess other_;
    std::unique_ptr<WindowSystem> windows_ = CreateWindowSystem();
};

TEST(Win32CodePage, IsTheOneThisRunAskedFor) {
    const char* expected = std::getenv("WL_EXPECT_ACP");
    if (expected == nullptr) GTEST_SKIP() << "no code page asked for (WL_EXPECT_ACP)";
    EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
}

TEST_F(Win32Windows, FindsWindowsByClassAndReadsTheirScreenRectangles) {
    const WindowId frame = other_.Window("WlTestFrame", "popup", 100, 120, 300, 200);
    const WindowId child = other_.Child(frame, "WlTestChild", 10, 20, 50, 40);
    ASSERT_NE(frame, 0u);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(windows_->FindTopLevel("WlTestFrame"), frame);
    EXPECT_EQ(windows_->FindChild(frame, "WlTestChild"), child);
    EXPECT_EQ(windows_->FindTopLevel("WlTestChild"), 0u);  // not a top-level window
    EXPECT_EQ(windows_->FindChild(frame, "WlTestMissing"), 0u);
    // Window 0 is no parent (to Win32 it would mean the desktop).
    EXPECT_EQ(windows_->FindChild(0, "WlTestFrame"), 0u);

    const auto frameRect = windows_->ScreenRect(frame);
    ASSERT_TRUE(frameRect);
    EXPECT_EQ((std::vector{frameRect->left, frameRect->top, frameRect->right, frameRect->bottom}),
              (std::vector{100, 120, 400, 320}));
    const auto childRect = windows_->ScreenRect(child);
    ASSERT_TRUE(childRect);
    EXPECT_EQ((std::vector{childRect->left, childRect->top, childRect->right, childRect->bottom}),
              (std::vector{110, 140, 160, 180}));
    EXPECT_FALSE(windows_->ScreenRect(0));
    other_.Destroy(frame);
    EXPECT_FALSE(windows_->ScreenRect(frame));
    EXPECT_EQ(windows_->FindTopLevel("WlTestFrame"), 0u);
}

TEST_F(Win32Windows, CaptionsAreGbkWhateverTheCodePage) {
    const WindowId w = other_.Window("WlTestCaption", "frame", 20, 20, 300, 200);
    ASSERT_NE(w, 0u);
    const std::string han = "\xBA\xBA";  // "汉"
    struct Case {
        std::string utf8;  // what the window holds
        int count;
        std::string gbk;  // what Caption(count) reads
    };
    const Case cases[] = {
        {"单词", 254, "\xB5\xA5\xB4\xCA"},
        {"生词本 - 记事本", 254, "\xC9\xFA\xB4\xCA\xB1\xBE - \xBC\xC7\xCA\xC2\xB1\xBE"},
        // 254 bytes: 253 are kept at most, and never half a character.
        {Repeat("汉", 127), 254, Repeat(han, 126)},
        {"a" + Repeat("汉", 127), 254, "a" + Repeat(han, 126)},
        {"a汉汉", 4, "a" + han},
        {"a汉汉", 3, "a"},
        {"", 254, ""},
    };
    for (const Case& c : cases) {
        other_.SetText(w, c.utf8);
        EXPECT_EQ(windows_->Caption(w, c.count), c.gbk) << c.utf8 << " / " << c.count;
    }
    // Written as GBK, the window holds the Chinese text itself.
    windows_->SetCaption(w, "\xC9\xFA\xB4\xCA\xB1\xBE go");
    EXPECT_EQ(other_.TextHex(w), Hex("生词本 go"));
    windows_->SetCaption(w, Repeat(han, 127));
    EXPECT_EQ(other_.TextHex(w), Hex(Repeat("汉", 127)));

    EXPECT_EQ(windows_->Caption(0, 254), "");
    windows_->SetCaption(0, "x");
    other_.Destroy(w);
    EXPECT_EQ(windows_->Caption(w, 254), "");
}

TEST_F(Win32Windows, CloseRequestReachesTheWindowAndWindowZeroIsLeftAlone) {
    const WindowId w = other_.Window("WlTestClose", "frame", 20, 20, 200, 100);
    ASSERT_TRUE(other_.Exists(w));
    windows_->PostClose(w);
    EXPECT_TRUE(PumpUntil([&] { return !other_.Exists(w); }));
    // A close request to window 0 would land in this thread's own queue.
    windows_->PostClose(0);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

TEST_F(Win32Windows, ActiveWindowFollowsActivationAndTheEchoGivesCaptionsBack) {
    const WindowId a = other_.Window("WlTestEcho", "frame", 30, 30, 300, 150);
    const WindowId b = other_.Window("WlTestEcho", "frame", 60, 220, 300, 150);
    other_.SetText(a, "甲窗口");
    other_.SetText(b, "乙窗口");

    other_.Ask("activate " + std::to_string(a));
    ASSERT_TRUE(PumpUntil([&] { return windows_->ActiveWindow() == a; }));
    TitleEcho echo(*windows_);
    echo.EchoTitle("go          \xB4\xCA");  // "go          词"
    EXPECT_EQ(other_.TextHex(a), Hex("go          词-----甲窗口"));
    echo.EchoTitle("went");  // the same window: no pile-up of echoes
    EXPECT_EQ(other_.TextHex(a), Hex("went-----甲窗口"));

    other_.Ask("activate " + std::to_string(b));
    ASSERT_TRUE(PumpUntil([&] { return windows_->ActiveWindow() == b; }));
    echo.EchoTitle("gone");
    EXPECT_EQ(other_.TextHex(a), Hex("甲窗口"));
    EXPECT_EQ(other_.TextHex(b), Hex("gone-----乙窗口"));
    EXPECT_EQ(echo.EchoWindow(), b);
}

TEST_F(Win32Windows, PopupBlockerClosesAViewLessThanFivePixelsBelowTheWorkerArea) {
    struct Case {
        int gap;  // from the worker area's top edge to the view's
        bool closed;
    };
    for (const Case c :
         {Case{4, true}, Case{5, false}, Case{0, true}, Case{-3, true}, Case{40, false}}) {
        const WindowId frame = other_.Window("CabinetWClass", "popup", 50, 60, 400, 300);
        other_.Child(frame, "WorkerA", 0, 10, 400, 30);
        const WindowId view = other_.Child(frame, "Shell+DocObject+View", 0, 10 + c.gap, 400, 200);
        EXPECT_EQ(PopupBlockerTick(*windows_), c.closed) << c.gap;
        if (c.closed)
            EXPECT_TRUE(PumpUntil([&] { return !other_.Exists(view); })) << c.gap;
        else
            EXPECT_TRUE(other_.Exists(view)) << c.gap;
        other_.Destroy(frame);
    }
    EXPECT_FALSE(PopupBlockerTick(*windows_));  // no browser frame at all
}

TEST_F(Win32Windows, FrameWatchIsWokenByFramesComingAndGoing) {
    std::vector<int> reported;
    FrameWatchWin32 watch(L"CabinetWClass", [&](int count) { reported.push_back(count); });
    ASSERT_TRUE(watch.Hooked());
    EXPECT_EQ(watch.Count(), 0);
    // Other windows come and go without a report.
    other_.Destroy(other_.Window("WlTestOther", "popup", 0, 0, 50, 50));
    const WindowId first = other_.Window("CabinetWClass", "popup", 0, 0, 200, 200);
    EXPECT_TRUE(PumpUntil([&] { return watch.Count() == 1; }));
    const WindowId second = other_.Window("CabinetWClass", "popup", 10, 10, 200, 200);
    EXPECT_TRUE(PumpUntil([&] { return watch.Count() == 2; }));
    // Frames gone are noticed by the recount of each check run (not every
    // system reports destruction).
    other_.Destroy(first);
    other_.Destroy(second);
    watch.Recount();
    EXPECT_EQ(watch.Count(), 0);
    EXPECT_EQ(reported, (std::vector{1, 2, 0}));
}

TEST(Win32Lock, IsRefusedToASecondProcessAndFreeOnceTheHolderIsGone) {
    const std::string name = "WordlarkTestLock" + std::to_string(GetCurrentProcessId());
    {
        OtherProcess other;
        {
            SingleInstance mine(name);
            ASSERT_TRUE(mine.Acquired());
            EXPECT_EQ(other.Ask("lock " + name), "0");
            EXPECT_FALSE(SingleInstance(name).Acquired());
        }
        // Destroying the holder releases the lock; the refused attempts
        // kept nothing alive.
        EXPECT_EQ(other.Ask("lock " + name), "1");
        SingleInstance refused(name);
        EXPECT_FALSE(refused.Acquired());
        other.End();  // the holder ends, the refused attempt is still here
        SingleInstance after(name);
        EXPECT_TRUE(after.Acquired());
    }
    OtherProcess later;
    EXPECT_EQ(later.Ask("lock " + name), "1");
}

// The holder's windows count the front requests they receive.
UINT frontRequest = 0;
int frontRequestsSeen = 0;
LRESULT CALLBACK CountFrontRequests(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == frontRequest && frontRequest != 0) ++frontRequestsSeen;
    return DefWindowProcW(window, message, wParam, lParam);
}

// A refused copy in another process asks for the holder: the holder's
// FrontRequest message reaches its top-level window, also a hidden one.
TEST(Win32Lock, ARefusedCopyPostsTheFrontRequestToTheHoldersWindows) {
    const std::string name = "WordlarkTestFront" + std::to_string(GetCurrentProcessId());
    SingleInstance mine(name);
    ASSERT_TRUE(mine.Acquired());
    frontRequest = mine.FrontRequest();
    ASSERT_NE(frontRequest, 0u);
    EXPECT_NE(SingleInstance(name + "Other").FrontRequest(), frontRequest);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = CountFrontRequests;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"WlTestFrontHolder";
    RegisterClassExW(&wc);
    const HWND holder = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 100, 100,
                                        nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(holder, nullptr);

    EXPECT_FALSE(mine.RequestFront());  // the holder never asks itself
    OtherProcess other;
    EXPECT_EQ(other.Ask("front " + name), "1");
    EXPECT_TRUE(PumpUntil([] { return frontRequestsSeen == 1; }));
    EXPECT_EQ(other.Ask("front " + name + "Other"), "0");  // that one is not refused
    DestroyWindow(holder);
    frontRequest = 0;
}

}  // namespace
}  // namespace wl
