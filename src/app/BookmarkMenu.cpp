#include "app/BookmarkMenu.h"

#include <QAction>
#include <QByteArray>
#include <QMenu>
#include <cstdint>

#include "app/BarMenu.h"
#include "base/Convert.h"
#include "base/Gbk.h"
#include "windows/BarHost.h"
#include "windows/ToolWindows.h"
#include "wordbook/Bookmark.h"

namespace wl {

BookmarkMenu::BookmarkMenu(BarHost& bar, QMenu* menu, GuardedCall guard)
    : bar_(bar),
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
        guard_([this, &line] { OpenBookmark(line); });
    });
    menu_->addAction(action);
}

void BookmarkMenu::Reload() {
    const QList<QAction*> actions = menu_->actions();
    for (qsizetype i = fixedItems_; i < actions.size(); ++i) {
        menu_->removeAction(actions[i]);
        delete actions[i];
    }
    for (const std::string& line : ReadBookmarkLines(bar_.BookmarkPath())) AddItem(line);
}

void BookmarkMenu::AddBookmarkHere() {
    const BarState& state = bar_.State();
    const std::string line = FormatBookmark(state.bookName, state.wordIndex, state.wordTotal);
    AppendBookmarkLine(bar_.BookmarkPath(), line);
    AddItem(line);
}

void BookmarkMenu::EditBookmarks() { OpenSettings(bar_, SettingsTab::Bookmarks); }

void BookmarkMenu::OpenBookmark(const std::string& gbkLine) {
    BarState& state = bar_.State();
    const BookmarkFields f = SplitBookmark(gbkLine);
    state.rangeStart = StrToInt(f.start);
    state.rangeEnd = StrToInt(f.end);
    bar_.OpenBook(f.name);
    state.bookName = f.name;
    // Wraps like the 32-bit arithmetic it stands for (start -2147483648).
    state.wordIndex = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.rangeStart) - 1U);
}

}  // namespace wl
