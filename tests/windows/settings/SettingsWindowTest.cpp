// The settings window as a whole on the offscreen platform: opening below
// the bar on the asked tab, ignoring further opens, following the bar, and
// staying alive while a search started from it runs.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <utility>
#include <vector>

#include "SettingsFixture.h"

namespace wl {
namespace {

using namespace settings_test;

// Opening on the System tab selects index 1, the middle of the three tabs, and leaves all three
// tabs visible.
TEST_F(SettingsWindows, OpensBelowTheBarOnTheCommandsPageAndIgnoresFurtherOpens) {
    UseBooks({});
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("设置"));
    EXPECT_EQ(w->size(), QSize(468, 337));
    EXPECT_EQ(w->parentWidget(), &bar.window);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // Together with the move below, where the bar at (300, 200) puts the window at (300, 230),
    // this shows the window keeps the bar's x and sits 30 pixels lower.
    EXPECT_EQ(w->pos(), QPoint(120, 70));
    QTabWidget* tabs = w->Tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("查找"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("系统设置"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("书签设置"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(tabs->isTabVisible(i));
    // The status bar's fields, left to right.
    const QLabel* statusLabels[4] = {w->ResultTitleLabel(), w->HitCountLabel(),
                                     w->SpareStatusLabels()[0], w->SpareStatusLabels()[1]};
    // Expected widths in pixels, matched by index to statusLabels.
    const int widths[4] = {120, 100, 120, 50};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(statusLabels[i]->width(), widths[i]);

    // Opening again with other tabs while a window is open changes nothing: the same object is
    // returned, it stays on tab 1, and no second window is created under the bar.
    tools.OpenSettings(SettingsTab::Search);
    tools.OpenSettings(SettingsTab::Bookmarks);
    EXPECT_EQ(tools.Settings(), w);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_EQ(bar.window.findChildren<SettingsWindow*>().size(), 1);

    // The window does not move by itself; FollowBar places it from the bar's new spot, x 300 and y
    // 200 + 30.
    bar.window.move(300, 200);
    tools.FollowBar();
    EXPECT_EQ(w->pos(), QPoint(300, 230));

    // close() drops the tools reference at once, but the object is only destroyed by DeleteClosed,
    // and the QPointer turns null when that happens.
    QPointer<SettingsWindow> old(w);
    w->close();
    EXPECT_EQ(tools.Settings(), nullptr);
    DeleteClosed();
    EXPECT_TRUE(old.isNull());

    // A window opened on the search tab shows only that tab, and its search fields come up with
    // the fixture's preset mode, word and meaning.
    SettingsWindow* search = Open(SettingsTab::Search);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->Tabs()->currentIndex(), 0);
    EXPECT_TRUE(search->Tabs()->isTabVisible(0));
    EXPECT_FALSE(search->Tabs()->isTabVisible(1));
    EXPECT_FALSE(search->Tabs()->isTabVisible(2));
    EXPECT_EQ(search->SearchPage()->ModeCombo()->currentText(), QStringLiteral("精确"));
    EXPECT_EQ(search->SearchPage()->WordEdit()->text(), QStringLiteral("单词"));
    EXPECT_EQ(search->SearchPage()->MeaningEdit()->toPlainText(), QStringLiteral("词意"));
}

TEST_F(SettingsWindows, PageTabsAreFlatButtonsWithTheCurrentOnePressed) {
    UseBooks({});
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    QTabBar* tabBar = w->Tabs()->tabBar();
    // One grab of the whole window is sampled for every tab, so all pixel positions are in window
    // coordinates.
    const QImage shot = w->grab().toImage();
    const QColor window = w->palette().color(QPalette::Window);
    // The outline of a tab: its button area, the margin round it left out.
    auto ring = [&](int tab) {
        // adjusted drops 2 pixels at the top and right, and translated moves from tab-bar to
        // window coordinates; a tab rect spanning x 0..79 keeps left 0 and gets right 77.
        const QRect r =
            tabBar->tabRect(tab).adjusted(0, 2, -2, 0).translated(tabBar->mapTo(w, QPoint(0, 0)));
        std::vector<std::pair<QPoint, QColor>> pixels;
        // Corners are skipped: with left 0 and right 77, x runs 2..75, so no sample lies on two
        // edges.
        for (int x = r.left() + 2; x < r.right() - 1; ++x) {
            pixels.emplace_back(QPoint(x, r.top()), shot.pixelColor(x, r.top()));
            pixels.emplace_back(QPoint(x, r.bottom()), shot.pixelColor(x, r.bottom()));
        }
        for (int y = r.top() + 2; y < r.bottom() - 1; ++y) {
            pixels.emplace_back(QPoint(r.left(), y), shot.pixelColor(r.left(), y));
            pixels.emplace_back(QPoint(r.right(), y), shot.pixelColor(r.right(), y));
        }
        return std::make_pair(r, pixels);
    };
    // The other pages' buttons are flat: nothing drawn round them.
    for (int tab : {0, 2}) {
        // Colours are compared as #rrggbb strings so a failure prints readable values.
        for (const auto& [p, c] : ring(tab).second)
            EXPECT_EQ(c.name().toStdString(), window.name().toStdString())
                << "tab " << tab << " at " << p.x() << "," << p.y();
    }
    // The current page's button is pressed: dark top and left, light bottom and right.
    const auto [r, pixels] = ring(1);
    const QColor dark = w->palette().color(QPalette::Dark);
    const QColor light = w->palette().color(QPalette::Light);
    for (const auto& [p, c] : pixels) {
        // Because the corners were skipped, a sample is on the top or left edge exactly when its y
        // equals top or its x equals left; every other sample is on the bottom or right.
        const bool topLeft = p.y() == r.top() || p.x() == r.left();
        EXPECT_EQ(c.name().toStdString(), (topLeft ? dark : light).name().toStdString())
            << p.x() << "," << p.y();
    }
}

TEST_F(LargeSearch, ClosingDuringTheSearchStopsItAndFreesTheWindowAfterwards) {
    // QPointer lets the test see whether the window object still exists after close.
    QPointer<SettingsWindow> window(w);
    bool referenceEmptied = false;
    // The callback runs from inside page->Search(), so the close and the event flush happen while
    // the search is still on the stack.
    OnFirstRows([&] {
        w->close();
        // Recorded here because the reference must already be empty during the search, not only
        // after it.
        referenceEmptied = tools.Settings() == nullptr;
        // The window goes only after the search has returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    });
    page->Search();
    EXPECT_TRUE(referenceEmptied);
    // Even after the deferred deletes were flushed, the window survived the search and is only
    // hidden.
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    // Fewer rows than every line of every book means the search stopped early.
    EXPECT_LT(window->SearchPage()->ResultModel()->rowCount(), kBooks * kLines);
    EXPECT_FALSE(bar.Model().Store()->IsBusy());
    DeleteClosed();
    EXPECT_TRUE(window.isNull());

    // A reopened window starts with an empty result model, so no rows carry over from the stopped
    // search.
    SettingsWindow* again = Open(SettingsTab::Search);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->SearchPage()->ResultModel()->rowCount(), 0);
}

}  // namespace
}  // namespace wl
