// The steering windows on a real X display with a window manager: they land
// directly below the bar, frames included, and follow it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <functional>

#include "windows/BarHost.h"
#include "windows/Steering.h"
#include "windows/ToolWindows.h"
#include "windows/UnitPosSet.h"
#include "windows/UnitSELDict.h"
#include "windows/UnitWordList.h"

namespace wl {
namespace {

// BarHost backed by a real top-level widget; apart from the window, the state and the opacity, the
// overrides return null or fixed values or do nothing.
class X11Bar : public BarHost {
  public:
    X11Bar() {
        window.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        // A frameless bar at (120, 40) that is 30 high, so the spot below it is (120, 70); with no
        // frame, its outer and inner geometry match.
        window.setGeometry(120, 40, 400, 30);
        window.show();
        // The window manager maps windows asynchronously, so the bar must be shown before any
        // position is checked.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget* BarWindow() override { return &window; }
    BarState& State() override { return state; }
    TDictDB* DictStore() override { return nullptr; }
    TSpeech* Speech() override { return nullptr; }
    void OpenBook(const std::string&) override {}
    std::uint32_t PlayInterval() const override { return 3000; }
    void SetPlayInterval(std::uint32_t) override {}
    bool PlayTimerActive() const override { return true; }
    void StartPlayTimer() override {}
    std::uint8_t Opacity() const override { return alpha; }
    void SetOpacity(std::uint8_t a) override { alpha = a; }
    bool RangeEnabled() const override { return false; }
    void LoadBookmarks() override {}
    std::string BookmarkPath() const override { return {}; }

    QWidget window;
    BarState state;
    // Opacity starts at 200, and SetOpacity just stores the new value.
    std::uint8_t alpha = 200;
};

// Waits (generously) until the window manager has put w's outer top-left at p.
bool LandsAt(QWidget* w, QPoint p) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        // frameGeometry includes the window manager's decoration, so this checks where the outer
        // frame lands, not the client area.
        if (w->frameGeometry().topLeft() == p) return true;
        QTest::qWait(20);
    }
    return false;
}

TEST(SteeringX11, WindowsOpenBelowTheBarAndFollowIt) {
    X11Bar bar;
    bar.state.ListWord = {"a", "b"};
    bar.state.ListComm = {"x", "y"};
    // The bar's x, and its y plus its height of 30: 40 + 30 = 70.
    const QPoint below(120, 70);

    OpenPosSet(bar, PosSetMode::Opacity);
    OpenWordList(bar);
    OpenSelDict(bar);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FrmPosSet()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FrmWordList()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FrmSelDict()));
    EXPECT_TRUE(LandsAt(FrmPosSet(), below))
        << FrmPosSet()->frameGeometry().x() << "," << FrmPosSet()->frameGeometry().y();
    EXPECT_TRUE(LandsAt(FrmWordList(), below))
        << FrmWordList()->frameGeometry().x() << "," << FrmWordList()->frameGeometry().y();
    EXPECT_TRUE(LandsAt(FrmSelDict(), below))
        << FrmSelDict()->frameGeometry().x() << "," << FrmSelDict()->frameGeometry().y();

    bar.window.move(300, 200);
    // FollowBar reads the bar's position, so the test waits until the window manager has actually
    // moved the bar.
    ASSERT_TRUE(LandsAt(&bar.window, QPoint(300, 200)));
    FollowBar(bar);
    // From the bar at (300, 200), 200 + 30 gives 230.
    EXPECT_TRUE(LandsAt(FrmPosSet(), QPoint(300, 230)));
    EXPECT_TRUE(LandsAt(FrmWordList(), QPoint(300, 230)));

    CloseToolWindows();
}

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
    // QApplication must exist before any test creates a widget, so it is built before Google Test
    // starts.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
