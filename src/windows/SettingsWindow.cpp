/*
 * Builds the settings window: a fixed 468 by 337 tool window. Its upper 318 pixels hold a tab
 * widget with the search, system and bookmark pages, and its lower 19 pixels hold four sunken
 * status labels. The search page's signals write its result title and hit count into the first two
 * labels and report when a search starts or stops. While a search runs, deletion on close is
 * switched off, so a window closed mid-search is hidden at once and deleted only after the search
 * reports it has stopped.
 */
#include "windows/SettingsWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include "windows/BarHost.h"
#include "windows/SettingsBookmarkPage.h"
#include "windows/SettingsPageParts.h"
#include "windows/SettingsSearchPage.h"
#include "windows/SettingsSystemPage.h"
#include "windows/ToolWindowStyle.h"

namespace wl {

using settings_page::Named;

// Parented to the bar's widget, so this Qt::Tool window belongs to the bar and is destroyed with
// it.
SettingsWindow::SettingsWindow(BarHost& bar)
    : QWidget(bar.BarWidget(), Qt::Tool | Qt::WindowStaysOnTopHint |
                                   Qt::MSWindowsFixedSizeDialogHint | CloseOnlyTitle()),
      bar_(bar) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("settingsWindow");
    setWindowTitle(QStringLiteral("设置"));
    // 337 is the 318-pixel tab area plus the 19-pixel status bar below it.
    setFixedSize(468, 337);

    tabs_ = Named(new QTabWidget(this), "tabs");
    tabs_->setGeometry(0, 0, 468, 318);
    tabs_->setDocumentMode(true);
    // The page tabs are flat buttons: no tab shape and (in document mode) no
    // frame round the page; the current page's button looks pressed, another
    // raises under the pointer. Styled on the tab bar alone, so the pages
    // keep the plain style.
    tabs_->tabBar()->setDrawBase(false);
    tabs_->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { background: palette(window); color: palette(window-text);"
        " border: 1px solid palette(window); padding: 3px 8px; margin: 2px 2px 0 0; }"
        "QTabBar::tab:selected { background: palette(midlight);"
        " border-color: palette(dark) palette(light) palette(light) palette(dark); }"
        "QTabBar::tab:hover:!selected {"
        " border-color: palette(light) palette(dark) palette(dark) palette(light); }"));
    searchPage_ = Named(new SettingsSearchPage(bar), "searchPage");
    systemPage_ = Named(new SettingsSystemPage(bar), "systemPage");
    bookmarkPage_ = Named(new SettingsBookmarkPage(bar), "bookmarkPage");
    // The tab order must match SettingsTab (Search 0, System 1, Bookmarks 2), because ShowTab and
    // PlaceBelowBarOnSearchTab cast the enum straight to an index.
    tabs_->addTab(searchPage_, QStringLiteral("查找"));
    tabs_->addTab(systemPage_, QStringLiteral("系统设置"));
    tabs_->addTab(bookmarkPage_, QStringLiteral("书签设置"));

    auto* statusBar = Named(new QWidget(this), "statusBar");
    statusBar->setGeometry(0, 318, 468, 19);
    QLabel* statusLabels[4];
    int x = 0;
    // The labels sit side by side at x 0, 120, 220 and 340, so the row ends at 390 of the 468
    // pixels.
    const int widths[4] = {120, 100, 120, 50};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(statusBar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setGeometry(x, 0, widths[i], 19);
        statusLabels[i] = label;
        x += widths[i];
    }
    resultTitleLabel_ = Named(statusLabels[0], "resultTitleLabel");
    hitCountLabel_ = Named(statusLabels[1], "hitCountLabel");
    spareStatusLabels_ = {statusLabels[2], statusLabels[3]};

    connect(searchPage_, &SettingsSearchPage::ResultTitleChanged, resultTitleLabel_,
            &QLabel::setText);
    connect(searchPage_, &SettingsSearchPage::HitCountChanged, hitCountLabel_, &QLabel::setText);
    connect(searchPage_, &SettingsSearchPage::SearchRunningChanged, this,
            &SettingsWindow::OnSearchRunningChanged);
    connect(bookmarkPage_, &SettingsBookmarkPage::CloseRequested, this, &QWidget::close);
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::PlaceBelowBarOnSearchTab() {
    PlaceBelowBar();
    tabs_->setCurrentIndex(static_cast<int>(SettingsTab::Search));
}

void SettingsWindow::PlaceBelowBar() { move(BelowBar(bar_)); }

void SettingsWindow::ShowTab(SettingsTab tab, bool searchOnly) {
    tabs_->setCurrentIndex(static_cast<int>(tab));
    // This only hides the other two tabs, and nothing here shows them again, so a window opened
    // search-only stays that way.
    if (searchOnly) {
        tabs_->setTabVisible(static_cast<int>(SettingsTab::System), false);
        tabs_->setTabVisible(static_cast<int>(SettingsTab::Bookmarks), false);
    }
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // A running search is stopped; the window itself goes only after every
    // search started from it has returned.
    if (searchPage_->IsSearching()) {
        // Remembered so that OnSearchRunningChanged deletes the window once the stopped search
        // reports back.
        closePending_ = true;
        searchPage_->StopSearch();
    }
    // Accepting hides the window; it is deleted at once only if WA_DeleteOnClose is still set, and
    // OnSearchRunningChanged clears that while a search runs.
    event->accept();
    emit Closed();
}

void SettingsWindow::OnSearchRunningChanged(bool running) {
    // Closing during a search must not free the list it writes to.
    if (running) {
        setAttribute(Qt::WA_DeleteOnClose, false);
    } else if (closePending_) {
        // Deferred to the event loop, since this runs inside the search page's signal.
        deleteLater();
    } else {
        setAttribute(Qt::WA_DeleteOnClose, true);
    }
}

}  // namespace wl
