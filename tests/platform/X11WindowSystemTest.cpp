#include <gtest/gtest.h>

#include "base/Gbk.h"
#include "platform/WindowSystem.h"
#include "support/XTestWindows.h"

namespace wl {
namespace {

using xtest::WaitFor;

class X11WindowSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(x.Ok()) << "no X display";
        ws = CreateWindowSystem();
    }
    Window CreateManaged(const std::string& cls, const std::string& title = {}) {
        const Window w = x.Create(cls, title);
        EXPECT_TRUE(x.WaitManaged(w));
        return w;
    }
    xtest::XSession x;
    std::unique_ptr<WindowSystem> ws;
};

TEST_F(X11WindowSystemTest, CaptionsRoundTripAsGbk) {
    const Window w = CreateManaged("WlCaption", "start");
    const std::string texts[] = {"plain ascii", "汉字 标题 – «Zoë»", "𠀀 beyond GBK €", ""};
    for (const std::string& utf8 : texts) {
        const std::string gbk = Utf8ToGbk(utf8);
        ws->SetCaption(w, gbk);
        EXPECT_TRUE(WaitFor([&] { return x.NetWmName(w) == utf8 && x.WmName(w) == utf8; }))
            << utf8 << " / " << x.NetWmName(w) << " / " << x.WmName(w);
        EXPECT_EQ(ws->Caption(w, 254), gbk);
    }
}

TEST_F(X11WindowSystemTest, CaptionFallsBackToWmNameInAnyEncoding) {
    const Window w = CreateManaged("WlWmName");
    Display* d = x.display();
    // Latin-1 STRING, compound text and UTF8_STRING, with no _NET_WM_NAME.
    XStoreName(d, w, "Caf\xE9");
    XSync(d, False);
    EXPECT_EQ(ws->Caption(w, 254), Utf8ToGbk("Café"));

    std::string chinese = "中文窗口";
    char* list[] = {chinese.data()};
    XTextProperty text{};
    ASSERT_EQ(Xutf8TextListToTextProperty(d, list, 1, XCompoundTextStyle, &text), Success);
    XSetWMName(d, w, &text);
    XFree(text.value);
    XSync(d, False);
    EXPECT_EQ(ws->Caption(w, 254), Utf8ToGbk(chinese));

    ASSERT_EQ(Xutf8TextListToTextProperty(d, list, 1, XUTF8StringStyle, &text), Success);
    XSetWMName(d, w, &text);
    XFree(text.value);
    XSync(d, False);
    EXPECT_EQ(ws->Caption(w, 254), Utf8ToGbk(chinese));
}

TEST_F(X11WindowSystemTest, LongCaptionIsReadCut) {
    std::string title = "x";
    for (int i = 0; i < 200; ++i) title += "字";
    const Window w = CreateManaged("WlLong", title);
    const std::string caption = ws->Caption(w, 254);
    EXPECT_EQ(caption.size(), 253u);
    EXPECT_EQ(caption, Utf8ToGbk(title).substr(0, 253));
}

TEST_F(X11WindowSystemTest, ActiveWindowFollowsTheWindowManager) {
    const Window a = CreateManaged("WlActiveA");
    const Window b = CreateManaged("WlActiveB");
    ASSERT_TRUE(x.Activate(a));
    EXPECT_TRUE(WaitFor([&] { return ws->ActiveWindow() == a; }));
    ASSERT_TRUE(x.Activate(b));
    EXPECT_TRUE(WaitFor([&] { return ws->ActiveWindow() == b; }));
}

TEST_F(X11WindowSystemTest, FindsClientWindowsTopmostFirstAndTheirChildren) {
    EXPECT_EQ(ws->FindTopLevel("WlStack"), 0u);
    const Window lower = CreateManaged("WlStack");
    const Window upper = CreateManaged("WlStack");
    // The client window itself, not the window manager's frame around it.
    XRaiseWindow(x.display(), upper);
    XSync(x.display(), False);
    EXPECT_TRUE(WaitFor([&] { return ws->FindTopLevel("WlStack") == upper; }));
    ASSERT_TRUE(x.Activate(lower));
    EXPECT_TRUE(WaitFor([&] { return ws->FindTopLevel("WlStack") == lower; }));

    const Window first = x.Create("Pane", {}, upper, 10, 20, 50, 30);
    const Window second = x.Create("Pane", {}, upper, 10, 60, 50, 30);
    x.Create("Other", {}, upper);
    x.Create("Deep", {}, first);
    EXPECT_EQ(ws->FindChild(upper, "Pane"), second);  // created last = topmost
    EXPECT_EQ(ws->FindChild(upper, "Deep"), 0u);
    EXPECT_EQ(ws->FindChild(upper, "Missing"), 0u);

    const auto outer = ws->ScreenRect(upper);
    const auto inner = ws->ScreenRect(first);
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(inner->left - outer->left, 10);
    EXPECT_EQ(inner->top - outer->top, 20);
    EXPECT_EQ(inner->right - inner->left, 50);
    EXPECT_EQ(inner->bottom - inner->top, 30);

    XDestroyWindow(x.display(), upper);
    XDestroyWindow(x.display(), lower);
    XSync(x.display(), False);
    EXPECT_TRUE(WaitFor([&] { return ws->FindTopLevel("WlStack") == 0; }));
}

TEST_F(X11WindowSystemTest, SearchAfterAnIdlePauseSeesWindowsMadeMeanwhile) {
    EXPECT_EQ(ws->FindTopLevel("WlIdle"), 0u);
    // After two idle seconds the backend stops listening for list changes.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ws->ActiveWindow();
    const Window w = CreateManaged("WlIdle");
    EXPECT_EQ(ws->FindTopLevel("WlIdle"), w);
}

TEST_F(X11WindowSystemTest, CloseRequestArrivesAsWmDeleteWindow) {
    const Window w = CreateManaged("WlClose");
    ws->PostClose(w);
    EXPECT_TRUE(x.ReadEventsUntil([&](const XEvent& ev) { return x.IsCloseRequest(ev, w); }));
}

TEST_F(X11WindowSystemTest, VanishedWindowsAreHarmless) {
    const Window w = CreateManaged("WlGone", "gone");
    XDestroyWindow(x.display(), w);
    XSync(x.display(), False);
    ws->SetCaption(w, "late");
    ws->PostClose(w);
    EXPECT_EQ(ws->Caption(w, 254), "");
    EXPECT_FALSE(ws->ScreenRect(w));
    EXPECT_EQ(ws->FindChild(w, "Pane"), 0u);
    // The connection still works after the errors.
    const Window alive = CreateManaged("WlAlive", "alive");
    EXPECT_EQ(ws->Caption(alive, 254), "alive");
}

}  // namespace
}  // namespace wl
