/*
 * Keeps the bookmark submenu in step with the bookmark file and opens a bookmark when its item is
 * chosen. Reload drops every item after the fixed ones counted at construction and adds one item
 * per file line. Each item carries the raw GBK bytes of its line, and choosing it passes those
 * bytes, through the guard, to the player.
 */
#include "app/BookmarkMenu.h"

#include <QAction>
#include <QByteArray>
#include <QMenu>
#include <cstdint>

#include "app/BarMenu.h"
#include "base/Gbk.h"
#include "player/Player.h"
#include "windows/ToolWindows.h"
#include "wordbook/Bookmark.h"

namespace wl {

BookmarkMenu::BookmarkMenu(Player& player, ToolWindows& tools, QMenu* menu, GuardedCall guard)
    : player_(player),
      tools_(tools),
      menu_(menu),
      fixedItems_(static_cast<int>(menu->actions().size())),
      guard_(std::move(guard)) {}

void BookmarkMenu::AddItem(const std::string& gbkLine) {
    auto* action = new QAction(MenuCaption(QString::fromStdString(GbkToUtf8(gbkLine))), menu_);
    // The raw line travels with the item so that applying it uses its exact bytes.
    action->setData(QByteArray(gbkLine.data(), static_cast<qsizetype>(gbkLine.size())));
    connect(action, &QAction::triggered, this, [this, action] {
        const QByteArray raw = action->data().toByteArray();
        const std::string line(raw.constData(), static_cast<std::size_t>(raw.size()));
        // Through the guard, an error escaping ApplyBookmark goes to the bar's error report
        // instead of leaving the Qt slot.
        guard_([this, &line] { OpenBookmark(line); });
    });
    menu_->addAction(action);
}

void BookmarkMenu::Reload() {
    // The list is copied before anything is removed, which keeps the indices valid while items are
    // taken out and deleted.
    const QList<QAction*> actions = menu_->actions();
    for (qsizetype i = fixedItems_; i < actions.size(); ++i) {
        menu_->removeAction(actions[i]);
        delete actions[i];
    }
    for (const std::string& line : ReadBookmarkLines(player_.BookmarkPath())) AddItem(line);
}

void BookmarkMenu::AddBookmarkHere() { player_.AddBookmarkHere(); }

void BookmarkMenu::EditBookmarks() { tools_.OpenSettings(SettingsTab::Bookmarks); }

void BookmarkMenu::OpenBookmark(const std::string& gbkLine) {
    player_.ApplyBookmark(gbkLine, BookmarkStart::BeforeRange);
}

}  // namespace wl
