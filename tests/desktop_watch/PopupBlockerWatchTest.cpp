#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/PopupBlockerWatch.h"
#include "support/XTestWindows.h"

namespace wl {
namespace {

using xtest::WaitFor;

class PopupBlockerWatchTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(x.Ok()) << "no X display"; }

    static bool WithoutWindowManager() {
        const char* v = std::getenv("WORDLARK_NO_WM");
        return v != nullptr && std::string(v) == "1";
    }

    Window CreateTopLevel(const std::string& cls) {
        const Window w = x.Create(cls, "window");
        if (!WithoutWindowManager()) {
            EXPECT_TRUE(x.WaitManaged(w));
        }
        return w;
    }

    // A browser frame whose page view starts `gap` pixels below its worker area.
    Window CreateBrowser(int gap, Window* view) {
        const Window frame = CreateTopLevel("CabinetWClass");
        x.Create("WorkerA", {}, frame, 0, 30, 400, 300);
        *view = x.Create("Shell DocObject View", {}, frame, 0, 30 + gap, 400, 250);
        return frame;
    }

    void Destroy(Window w) {
        XDestroyWindow(x.display(), w);
        XSync(x.display(), False);
    }

    // Runs the Qt event loop and reads our X events until cond holds (30 s at most).
    bool PumpUntil(const std::function<bool()>& cond) {
        return WaitFor([&] {
            Pump();
            return cond();
        });
    }
    // Runs the Qt event loop for a while, reading our X events.
    void PumpFor(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Pump();
    }
    void Pump() {
        QCoreApplication::processEvents();
        while (XPending(x.display()) > 0) {
            XEvent ev;
            XNextEvent(x.display(), &ev);
            if (ev.type == ClientMessage && x.IsCloseRequest(ev, ev.xclient.window))
                closed.push_back(ev.xclient.window);
        }
    }
    bool GotClose(Window w) const {
        return std::find(closed.begin(), closed.end(), w) != closed.end();
    }

    xtest::XSession x;
    std::vector<Window> closed;
};

TEST_F(PopupBlockerWatchTest, ChecksOnlyWhileABrowserFrameExists) {
    PopupBlockerWatch watch;
    watch.SetEnabled(true);
    ASSERT_TRUE(watch.Connected());
    EXPECT_FALSE(watch.CheckRunning());

    // Other windows coming and going start nothing.
    const Window other = CreateTopLevel("WlOther");
    PumpFor(200);
    EXPECT_FALSE(watch.CheckRunning());

    Window view = 0;
    const Window browser = CreateBrowser(5, &view);
    ASSERT_TRUE(PumpUntil([&] { return watch.CheckRunning(); }));
    EXPECT_EQ(watch.BrowserFrames(), 1);
    PumpFor(200);
    EXPECT_FALSE(GotClose(view)) << "a browser with a tool bar is left alone";

    // The running check catches a frame that turns into a pop-up later.
    XMoveWindow(x.display(), view, 0, 30 + 4);
    XSync(x.display(), False);
    EXPECT_TRUE(PumpUntil([&] { return GotClose(view); }));

    Destroy(browser);
    EXPECT_TRUE(PumpUntil([&] { return !watch.CheckRunning(); }));
    EXPECT_EQ(watch.BrowserFrames(), 0);
    Destroy(other);
    PumpFor(100);
    EXPECT_FALSE(watch.CheckRunning());
}

TEST_F(PopupBlockerWatchTest, ClosesAPopupAsItAppears) {
    struct Case {
        int gap;
        bool closed;
    };
    // Less than 5 pixels below the worker area's top (or above it) is a pop-up.
    for (const Case& c : {Case{4, true}, Case{-2, true}, Case{5, false}, Case{30, false}}) {
        SCOPED_TRACE(c.gap);
        PopupBlockerWatch watch;
        watch.SetEnabled(true);
        Window view = 0;
        const Window browser = CreateBrowser(c.gap, &view);
        if (c.closed) {
            EXPECT_TRUE(PumpUntil([&] { return GotClose(view); }));
        } else {
            ASSERT_TRUE(PumpUntil([&] { return watch.CheckRunning(); }));
            PumpFor(200);
            EXPECT_FALSE(GotClose(view));
        }
        Destroy(browser);
    }
}

TEST_F(PopupBlockerWatchTest, DisabledHoldsNoConnectionAndNoTimer) {
    PopupBlockerWatch watch;
    Window view = 0;
    const Window browser = CreateBrowser(20, &view);
    EXPECT_FALSE(watch.Connected());

    watch.SetEnabled(true);
    ASSERT_TRUE(PumpUntil([&] { return watch.CheckRunning(); }));
    watch.SetEnabled(false);
    EXPECT_FALSE(watch.Connected());
    EXPECT_FALSE(watch.CheckRunning());
    EXPECT_FALSE(watch.Enabled());

    // Moving the view into pop-up position is not acted on while off ...
    XMoveWindow(x.display(), view, 0, 30);
    XSync(x.display(), False);
    PumpFor(200);
    EXPECT_FALSE(GotClose(view));
    // ... and is caught as soon as the blocker is on again.
    watch.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return GotClose(view); }));
    Destroy(browser);
}

TEST_F(PopupBlockerWatchTest, WithoutADisplayEnablingDoesNothing) {
    const std::string display = std::getenv("DISPLAY");
    setenv("DISPLAY", ":4242", 1);  // no server listens there
    PopupBlockerWatch watch;
    watch.SetEnabled(true);
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_TRUE(watch.Enabled());
    EXPECT_FALSE(watch.Connected());
    EXPECT_FALSE(watch.CheckRunning());
    watch.SetEnabled(false);
    EXPECT_FALSE(watch.Enabled());
}

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
