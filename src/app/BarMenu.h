#pragma once

// BarMenu: the bar's command menu, shown on a right click on the bar and from
// the tray icon. It builds the menu and its actions with their captions,
// object names and first marks; the bar connects each action to its handler.
//
// A switch is a checkable action: Qt toggles its mark on a click, and the
// bar binds it to the player's switch, which has the last word.
//
// The menu is a child of the bar widget and goes with it.

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace wl {

// Menu captions are shown exactly: "&" would otherwise mark an accelerator.
QString MenuCaption(const QString& text);

class BarMenu {
  public:
    explicit BarMenu(QWidget* bar);

    QMenu* Menu() const { return menu_; }

    QAction* AboutAction() const { return aboutAction_; }

    // The bookmark submenu: its fixed items, then one item per bookmark.
    QMenu* BookmarkSubmenu() const { return bookmarkSubmenu_; }
    QAction* AddBookmarkAction() const { return addBookmarkAction_; }
    QAction* EditBookmarksAction() const { return editBookmarksAction_; }

    // Play options (switches).
    QAction* PauseAction() const { return pauseAction_; }
    QAction* DelayMeaningAction() const { return delayMeaningAction_; }
    QAction* RandomAction() const { return randomAction_; }
    QAction* MuteAction() const { return muteAction_; }
    QAction* SkipKnownAction() const { return skipKnownAction_; }  // "跳过熟词"

    // Settings: the settings window, the four adjustment strips and two switches.
    QAction* SettingsAction() const { return settingsAction_; }
    QAction* IntervalAction() const { return intervalAction_; }
    QAction* SpeechRateAction() const { return speechRateAction_; }
    QAction* ProgressAction() const { return progressAction_; }
    QAction* OpacityAction() const { return opacityAction_; }
    QAction* AlwaysOnTopAction() const { return alwaysOnTopAction_; }
    QAction* PopupBlockerAction() const { return popupBlockerAction_; }

    // Word books.
    QAction* ChooseBookAction() const { return chooseBookAction_; }
    QAction* ConvertBookAction() const { return convertBookAction_; }

    QAction* BookmarkRangeAction() const { return bookmarkRangeAction_; }  // a switch
    QAction* PlayListAction() const { return playListAction_; }
    // "标记为熟词", also Ctrl+K while the bar is the active window.
    QAction* MarkKnownAction() const { return markKnownAction_; }
    QAction* FindWordAction() const { return findWordAction_; }
    QAction* ExitAction() const { return exitAction_; }

  private:
    QMenu* AddSubmenu(const char* name, const QString& caption);
    static QAction* AddItem(QMenu* menu, const char* name, const QString& caption);
    static QAction* AddSwitch(QMenu* menu, const char* name, const QString& caption, bool checked);

    QMenu* menu_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QMenu* bookmarkSubmenu_ = nullptr;
    QAction* addBookmarkAction_ = nullptr;
    QAction* editBookmarksAction_ = nullptr;
    QAction* pauseAction_ = nullptr;
    QAction* delayMeaningAction_ = nullptr;
    QAction* randomAction_ = nullptr;
    QAction* muteAction_ = nullptr;
    QAction* skipKnownAction_ = nullptr;
    QAction* settingsAction_ = nullptr;
    QAction* intervalAction_ = nullptr;
    QAction* speechRateAction_ = nullptr;
    QAction* progressAction_ = nullptr;
    QAction* opacityAction_ = nullptr;
    QAction* alwaysOnTopAction_ = nullptr;
    QAction* popupBlockerAction_ = nullptr;
    QAction* chooseBookAction_ = nullptr;
    QAction* convertBookAction_ = nullptr;
    QAction* bookmarkRangeAction_ = nullptr;
    QAction* playListAction_ = nullptr;
    QAction* markKnownAction_ = nullptr;
    QAction* findWordAction_ = nullptr;
    QAction* exitAction_ = nullptr;
};

}  // namespace wl
