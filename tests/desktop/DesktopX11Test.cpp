#include <gtest/gtest.h>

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
