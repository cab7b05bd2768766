// The playback windows on a real X display with a window manager: they land
// directly below the bar, frames included, and follow it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <functional>

#include "windows/AdjustmentStrip.h"
#include "windows/BarHost.h"
#include "windows/BookChooserWindow.h"
#include "windows/PlayListWindow.h"
#include "windows/PlaybackWindows.h"
#include "windows/ToolWindows.h"

namespace wl {
namespace {

class X11Bar : public BarHost {
  public:
    X11Bar() {
        window.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window.setGeometry(120, 40, 400, 30);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget* BarWidget() override { return &window; }
    BarState& State() override { return state; }
    WordStore* Store() override { return nullptr; }
    SpeechClient* Speech() override { return nullptr; }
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
    std::uint8_t alpha = 200;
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
