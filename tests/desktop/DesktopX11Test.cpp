#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/Gbk.h"
#include "desktop/PopupBlocker.h"
#include "desktop/TitleEcho.h"
#include "support/XTestWindows.h"

namespace wl {
namespace {

using xtest::WaitFor;

class DesktopX11Test : public ::testing::Test {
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
    // A browser frame whose page view starts `gap` pixels below its worker area.
    Window CreateBrowser(int gap, Window* view) {
        const Window frame = CreateManaged("CabinetWClass", "Browser");
        x.Create("WorkerA", {}, frame, 0, 30, 400, 300);
        *view = x.Create("Shell DocObject View", {}, frame, 0, 30 + gap, 400, 250);
        EXPECT_TRUE(WaitFor([&] { return ws->FindTopLevel("CabinetWClass") == frame; }));
        return frame;
    }

    xtest::XSession x;
    std::unique_ptr<WindowSystem> ws;
};

// First in the file, so that it meets the window manager as it starts: the
// root names no active window and the focus rests on the window manager's own
// identification window. The focus is then put on a window that bypasses the
// window manager, while no client exists (the window manager would hand the
// focus on to one); the echo must reach neither. Last, the focus in a child
// of a client stands for that client. (Focus on the root goes back to the
// identification window at once here; without a window manager it stays,
// see the window system's own tests.)
TEST_F(DesktopX11Test, WithoutAnActiveClientNothingIsEchoed) {
    Display* d = x.display();
    const Window root = DefaultRootWindow(d);
    const Atom netActive = x.Intern("_NET_ACTIVE_WINDOW");
    const auto check = x.WindowList(root, x.Intern("_NET_SUPPORTING_WM_CHECK"));
    ASSERT_EQ(check.size(), 1u) << "the window manager publishes no identification window";
    const Window wm = check.front();
    const std::string wmName = x.NetWmName(wm);

    // A mapped window with a class and a title that bypasses the window manager.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window unmanaged = XCreateWindow(d, root, 10, 10, 50, 50, 0, CopyFromParent, InputOutput,
                                           CopyFromParent, CWOverrideRedirect, &attributes);
    XClassHint hint{};
    std::string name = "wltest", cls = "WlUnmanaged";
    hint.res_name = name.data();
    hint.res_class = cls.data();
    XSetClassHint(d, unmanaged, &hint);
    x.SetNetWmName(unmanaged, "unmanaged");
    XMapWindow(d, unmanaged);
    XSync(d, False);

    TitleEcho echo(*ws);
    // Puts the focus on window and takes the window manager's active window
    // away until it stays away for 200 ms (the window manager may answer the
    // focus change late): the focus is all there is.
    auto focusOn = [&](Window window) {
        XSetInputFocus(d, window, RevertToPointerRoot, CurrentTime);
        XSync(d, False);
        for (int attempt = 0; attempt < 50; ++attempt) {
            XDeleteProperty(d, root, netActive);
            XSync(d, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (x.WindowList(root, netActive).empty()) break;
        }
        Window focus = None;
        int revert = 0;
        XGetInputFocus(d, &focus, &revert);
        EXPECT_EQ(focus, window);
        EXPECT_TRUE(x.WindowList(root, netActive).empty());
    };
    const struct {
        const char* what;
        Window focus;
    } cases[] = {
        {"window manager", wm},
        {"unmanaged", unmanaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        focusOn(c.focus);
        EXPECT_EQ(ws->ActiveWindow(), 0u);
        echo.EchoTitle("aberrant");
        XSync(d, False);
        EXPECT_EQ(x.NetWmName(wm), wmName);
        EXPECT_EQ(x.NetWmName(unmanaged), "unmanaged");
        EXPECT_EQ(echo.EchoWindow(), 0u);
    }

    const Window client = CreateManaged("WlClient", "client");
    const Window inner = x.Create("WlInner", {}, client, 5, 5, 20, 20);
    ASSERT_TRUE(x.Activate(client));
    focusOn(inner);
    EXPECT_EQ(ws->ActiveWindow(), client);
    echo.EchoTitle("aberrant");
    EXPECT_TRUE(WaitFor([&] { return x.NetWmName(client) == "aberrant-----client"; }));
    EXPECT_EQ(x.NetWmName(wm), wmName);
    XDestroyWindow(d, unmanaged);
    XSync(d, False);
}

TEST_F(DesktopX11Test, EchoFollowsTheActiveWindowAndRestoresTheLastOne) {
    TitleEcho echo(*ws);
    const Window editor = CreateManaged("WlEditor", "笔记 - Editor");
    const Window shell = CreateManaged("WlShell", "shell");

    ASSERT_TRUE(x.Activate(editor));
    ASSERT_TRUE(WaitFor([&] { return ws->ActiveWindow() == editor; }));
    echo.EchoTitle(Utf8ToGbk("apple          苹果"));
    EXPECT_TRUE(WaitFor([&] {
        return x.NetWmName(editor) == "apple          苹果-----笔记 - Editor";
    })) << x.NetWmName(editor);
    echo.EchoTitle(Utf8ToGbk("pear          梨"));
    EXPECT_TRUE(WaitFor([&] {
        return x.NetWmName(editor) == "pear          梨-----笔记 - Editor";
    })) << x.NetWmName(editor);
    EXPECT_TRUE(WaitFor([&] { return x.WmName(editor) == "pear          梨-----笔记 - Editor"; }))
        << x.WmName(editor);

    ASSERT_TRUE(x.Activate(shell));
    ASSERT_TRUE(WaitFor([&] { return ws->ActiveWindow() == shell; }));
    echo.EchoTitle("plum");
    EXPECT_TRUE(WaitFor([&] { return x.NetWmName(shell) == "plum-----shell"; }))
        << x.NetWmName(shell);
    EXPECT_TRUE(WaitFor([&] { return x.NetWmName(editor) == "笔记 - Editor"; }))
        << x.NetWmName(editor);
}

TEST_F(DesktopX11Test, BlockerClosesAPopupViewAndLeavesABrowserAlone) {
    // A marker window: once it shows a caption the backend wrote after the
    // tick, everything the tick sent has been delivered.
    const Window marker = CreateManaged("WlMarker", "marker");
    auto syncAfterTick = [&] {
        ws->SetCaption(marker, "synced");
        return x.ReadEventsUntil([&](const XEvent& ev) {
            return ev.type == PropertyNotify && ev.xproperty.window == marker &&
                   ev.xproperty.atom == x.netWmName();
        });
    };
    auto gotClose = [&](Window view) {
        for (const XEvent& ev : x.Events())
            if (x.IsCloseRequest(ev, view)) return true;
        return false;
    };

    Window browserView = 0;
    const Window browser = CreateBrowser(5, &browserView);
    EXPECT_FALSE(PopupBlockerTick(*ws));
    ASSERT_TRUE(syncAfterTick());
    EXPECT_FALSE(gotClose(browserView));
    XDestroyWindow(x.display(), browser);
    XSync(x.display(), False);

    Window popupView = 0;
    CreateBrowser(4, &popupView);
    EXPECT_TRUE(PopupBlockerTick(*ws));
    EXPECT_TRUE(
        x.ReadEventsUntil([&](const XEvent& ev) { return x.IsCloseRequest(ev, popupView); }));
    EXPECT_TRUE(gotClose(popupView));
}

}  // namespace
}  // namespace wl
