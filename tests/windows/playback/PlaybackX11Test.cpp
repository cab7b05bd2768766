// The playback windows on a real X display with a window manager: they land
// directly below the bar, frames included, and follow it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <functional>

#include "player/Player.h"
#include "support/FakeBarWindow.h"
#include "windows/AdjustmentStrip.h"
#include "windows/BookChooserWindow.h"
#include "windows/PlayListWindow.h"
#include "windows/ToolWindows.h"

namespace wl {
namespace {

// The bar: a window kept on top, exposed before the tool windows open,
// playing a book of two words.
struct X11Bar : test::FakeBarWindow {
    X11Bar() : FakeBarWindow(QRect(120, 40, 400, 30), Qt::WindowStaysOnTopHint) {
        state.words = {"a", "b"};
        state.meanings = {"x", "y"};
        Model().SetPlaying(true);
        Model().SetOpacity(200);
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
    ToolWindows tools(bar);
    const QPoint below(120, 70);

    tools.OpenAdjustmentStrip(AdjustmentMode::Opacity);
    tools.OpenPlayList();
    tools.OpenBookChooser();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools.Strip()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools.PlayList()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools.BookChooser()));
    EXPECT_TRUE(LandsAt(tools.Strip(), below))
        << tools.Strip()->frameGeometry().x() << "," << tools.Strip()->frameGeometry().y();
    EXPECT_TRUE(LandsAt(tools.PlayList(), below))
        << tools.PlayList()->frameGeometry().x() << "," << tools.PlayList()->frameGeometry().y();
    EXPECT_TRUE(LandsAt(tools.BookChooser(), below))
        << tools.BookChooser()->frameGeometry().x() << ","
        << tools.BookChooser()->frameGeometry().y();

    bar.window.move(300, 200);
    ASSERT_TRUE(LandsAt(&bar.window, QPoint(300, 200)));
    tools.FollowBar();
    EXPECT_TRUE(LandsAt(tools.Strip(), QPoint(300, 230)));
    EXPECT_TRUE(LandsAt(tools.PlayList(), QPoint(300, 230)));

    tools.CloseAll();
}

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
