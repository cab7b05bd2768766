// The playback windows on a real X display with a window manager: they land
// directly below the bar, frames included, and follow it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <functional>

#include "support/FakeBarWindow.h"
#include "windows/AdjustmentStrip.h"
#include "windows/BarHost.h"
#include "windows/BookChooserWindow.h"
#include "windows/PlayListWindow.h"
#include "windows/PlaybackWindows.h"
#include "windows/ToolWindows.h"

namespace wl {
namespace {

// The bar: a window kept on top, exposed before the tool windows open.
struct X11Bar : test::FakeBarWindow {
    X11Bar() : FakeBarWindow(QRect(120, 40, 400, 30), Qt::WindowStaysOnTopHint) {
        timerActive = true;
        alpha = 200;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// Waits (generously) until the window manager has put w's outer top-left at p.
bool LandsAt(QWidget* w, QPoint p) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        if (w->frameGeometry().topLeft() == p) return true;
        QTest::qWait(20);
    }
    return false;
}

TEST(PlaybackWindowsX11, WindowsOpenBelowTheBarAndFollowIt) {
    X11Bar bar;
    bar.state.words = {"a", "b"};
    bar.state.meanings = {"x", "y"};
    const QPoint below(120, 70);

    OpenAdjustmentStrip(bar, AdjustmentMode::Opacity);
    OpenPlayList(bar);
    OpenBookChooser(bar);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(CurrentAdjustmentStrip()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(CurrentPlayList()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(CurrentBookChooser()));
    EXPECT_TRUE(LandsAt(CurrentAdjustmentStrip(), below))
        << CurrentAdjustmentStrip()->frameGeometry().x() << ","
        << CurrentAdjustmentStrip()->frameGeometry().y();
    EXPECT_TRUE(LandsAt(CurrentPlayList(), below))
        << CurrentPlayList()->frameGeometry().x() << "," << CurrentPlayList()->frameGeometry().y();
    EXPECT_TRUE(LandsAt(CurrentBookChooser(), below))
        << CurrentBookChooser()->frameGeometry().x() << ","
        << CurrentBookChooser()->frameGeometry().y();

    bar.window.move(300, 200);
    ASSERT_TRUE(LandsAt(&bar.window, QPoint(300, 200)));
    FollowBar(bar);
    EXPECT_TRUE(LandsAt(CurrentAdjustmentStrip(), QPoint(300, 230)));
    EXPECT_TRUE(LandsAt(CurrentPlayList(), QPoint(300, 230)));

    CloseToolWindows();
}

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
