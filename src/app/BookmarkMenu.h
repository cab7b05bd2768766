#pragma once

// BookmarkMenu: the bookmarks in the bar's bookmark submenu. Below the
// submenu's fixed items (add, edit, a separator) it shows one item per line of
// the bookmark file, captioned with the line as written; choosing an item
// opens its book at the start of its range.

#include <QObject>
#include <functional>
#include <string>

class QMenu;

namespace wl {

class Player;
class ToolWindows;

class BookmarkMenu : public QObject {
    Q_OBJECT
  public:
    // Runs a handler; an error escaping it goes to the bar's error report.
    using GuardedCall = std::function<void(const std::function<void()>& handler)>;

    // menu is the bookmark submenu, holding its fixed items already.
    BookmarkMenu(Player& player, ToolWindows& tools, QMenu* menu, GuardedCall guard);

    // Replaces the bookmark items with the lines of the bookmark file.
    void Reload();
    // Appends the book, the word shown and the word count to the bookmark
    // file; its item joins the menu as the player reports the change.
    void AddBookmarkHere();
    // Opens the settings window on its bookmark page.
    void EditBookmarks();
    // Applies a bookmark line (GBK): the range, the book, and the index
    // before the range's start, so that the next play step shows the start.
    void OpenBookmark(const std::string& gbkLine);

  private:
    void AddItem(const std::string& gbkLine);

    Player& player_;
    ToolWindows& tools_;
    QMenu* menu_;
    int fixedItems_;
    GuardedCall guard_;
};

}  // namespace wl
