/*
 * Checks PopupBlockerTick on a fake window system. Each case builds a CabinetWClass frame with a
 * WorkerA child and a Shell DocObject View child, and the tick compares the view's top with the
 * worker's top. The tick returns true exactly when it has asked to close that view, which the fake
 * records in CloseRequests. A missing child, a later frame or a view nested below the worker all
 * give false and no request.
 */
#include <gtest/gtest.h>

#include "desktop/PopupBlocker.h"
#include "platform/fake/FakeWindowSystem.h"

namespace wl {
namespace {

// A browser frame whose page view starts `gap` pixels below its worker area.
WindowId AddBrowser(FakeWindowSystem& ws, int gap, WindowId* view = nullptr) {
    const WindowId frame = ws.AddTopLevel("CabinetWClass", "Browser", {0, 0, 800, 600});
    ws.AddChild(frame, "WorkerA", {100, 200, 900, 700});
    // Both children share the worker's rectangle except for the view's top, so gap alone decides:
    // gap 4 gives tops of 204 and 200.
    const WindowId v = ws.AddChild(frame, "Shell DocObject View", {100, 200 + gap, 900, 700});
    if (view != nullptr) *view = v;
    return frame;
}

TEST(PopupBlockerTest, ClosesTheViewWhenItStartsLessThanFivePixelsBelowTheWorker) {
    const struct {
        int gap;
        bool closes;
    } cases[] = {{4, true}, {0, true}, {-3, true}, {5, false}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        // A fresh fake for each case keeps close requests from earlier cases out of the
        // comparison.
        FakeWindowSystem ws;
        WindowId view = 0;
        AddBrowser(ws, c.gap, &view);
        EXPECT_EQ(PopupBlockerTick(ws), c.closes);
        EXPECT_EQ(ws.CloseRequests(),
                  c.closes ? std::vector<WindowId>{view} : std::vector<WindowId>{});
    }
}

TEST(PopupBlockerTest, MissingWindowsEndTheTickQuietly) {
    FakeWindowSystem ws;
    EXPECT_FALSE(PopupBlockerTick(ws));  // no browser at all
    // When no frame is found, the tick asks for no window details at all.
    EXPECT_EQ(ws.DetailCalls(), 0);

    const WindowId noWorker = ws.AddTopLevel("CabinetWClass");
    ws.AddChild(noWorker, "Shell DocObject View", {0, 0, 10, 10});
    EXPECT_FALSE(PopupBlockerTick(ws));

    FakeWindowSystem ws2;
    const WindowId noView = ws2.AddTopLevel("CabinetWClass");
    ws2.AddChild(noView, "WorkerA", {0, 0, 10, 10});
    EXPECT_FALSE(PopupBlockerTick(ws2));
    EXPECT_TRUE(ws.CloseRequests().empty());
    EXPECT_TRUE(ws2.CloseRequests().empty());
}

TEST(PopupBlockerTest, OnlyTheFirstBrowserWindowIsExamined) {
    FakeWindowSystem ws;
    ws.AddTopLevel("Notepad");
    // The frame added first is the one the tick finds, so its 30-pixel gap settles the result.
    AddBrowser(ws, 30);  // an ordinary browser window on top
    AddBrowser(ws, 0);   // a pop-up further down
    EXPECT_FALSE(PopupBlockerTick(ws));
    EXPECT_TRUE(ws.CloseRequests().empty());
}

TEST(PopupBlockerTest, OnlyDirectChildrenOfTheFrameCount) {
    FakeWindowSystem ws;
    const WindowId frame = ws.AddTopLevel("CabinetWClass");
    const WindowId worker = ws.AddChild(frame, "WorkerA", {0, 10, 10, 20});
    ws.AddChild(worker, "Shell DocObject View", {0, 10, 10, 20});
    EXPECT_FALSE(PopupBlockerTick(ws));
    EXPECT_TRUE(ws.CloseRequests().empty());
}

}  // namespace
}  // namespace wl
