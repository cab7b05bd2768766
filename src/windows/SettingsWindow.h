#pragma once

// SettingsWindow, the settings window "设置": the tabs of its three pages
// (search, system, bookmarks) above a status bar. One exists at a time (see
// SettingsWindows.h); it opens below the bar, stays on top, belongs to the
// bar and is destroyed when closed, but never while a search it started is
// still running.

#include <QWidget>
#include <array>

#include "windows/ToolWindowKinds.h"

class QLabel;
class QTabWidget;

namespace wl {

class BarHost;
class SettingsBookmarkPage;
class SettingsSearchPage;
class SettingsSystemPage;

class SettingsWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsWindow(BarHost& bar);
    ~SettingsWindow() override;

    // Places the window below the bar and makes the search tab current.
    void PlaceBelowBarOnSearchTab();
    void PlaceBelowBar();
    // The tab an opening command makes current; searchOnly hides the others.
    void ShowTab(SettingsTab tab, bool searchOnly);

    QTabWidget* Tabs() const { return tabs_; }
    SettingsSearchPage* SearchPage() const { return searchPage_; }
    SettingsSystemPage* SystemPage() const { return systemPage_; }
    SettingsBookmarkPage* BookmarkPage() const { return bookmarkPage_; }
    QLabel* ResultTitleLabel() const { return resultTitleLabel_; }
    QLabel* HitCountLabel() const { return hitCountLabel_; }
    const std::array<QLabel*, 2>& SpareStatusLabels() const { return spareStatusLabels_; }

  signals:
    // The window was closed: it is no longer the settings window.
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void OnSearchRunningChanged(bool running);

    BarHost& bar_;
    QTabWidget* tabs_;
    SettingsSearchPage* searchPage_;
    SettingsSystemPage* systemPage_;
    SettingsBookmarkPage* bookmarkPage_;
    // The status bar: the search's title and hit count, then two fields
    // that stay empty.
    QLabel* resultTitleLabel_;
    QLabel* hitCountLabel_;
    std::array<QLabel*, 2> spareStatusLabels_;

    bool closePending_ = false;  // closed during a search: delete after it returns
};

}  // namespace wl
