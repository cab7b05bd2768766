/*
 * Builds the bar's command menu in the order it is shown: top-level items, with submenus made by
 * AddSubmenu and filled by AddItem or AddSwitch. Every caption passes through MenuCaption. Every
 * action and submenu gets an object name, so each can be found by name. The constructor keeps each
 * action in a member, and the bar connects the handlers afterwards.
 */
#include "app/BarMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace wl {

QString MenuCaption(const QString& text) {
    QString t = text;
    // Doubling keeps a literal ampersand: "A&B" becomes "A&&B", which Qt shows as "A&B" with no
    // accelerator.
    t.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return t;
}

BarMenu::BarMenu(QWidget* bar) {
    // Parented to the bar, so Qt deletes the menu and all its actions with the bar; BarMenu itself
    // only holds raw pointers.
    menu_ = new QMenu(bar);
    menu_->setObjectName("commandMenu");

    aboutAction_ = AddItem(menu_, "aboutAction", QStringLiteral("关于…"));
    menu_->addSeparator();

    bookmarkSubmenu_ = AddSubmenu("bookmarkSubmenu", QStringLiteral("书签设置"));
    addBookmarkAction_ =
        AddItem(bookmarkSubmenu_, "addBookmarkAction", QStringLiteral("当前位置加入到书签"));
    editBookmarksAction_ =
        AddItem(bookmarkSubmenu_, "editBookmarksAction", QStringLiteral("编辑书签..."));
    // The trailing separator divides the fixed bookmark items from any items added after them.
    bookmarkSubmenu_->addSeparator();

    QMenu* playOptions = AddSubmenu("playOptionsSubmenu", QStringLiteral("播放选项"));
    pauseAction_ = AddSwitch(playOptions, "pauseAction", QStringLiteral("暂停播放"), false);
    delayMeaningAction_ =
        AddSwitch(playOptions, "delayMeaningAction", QStringLiteral("词意缓出"), false);
    randomAction_ = AddSwitch(playOptions, "randomAction", QStringLiteral("随机播放"), false);
    muteAction_ = AddSwitch(playOptions, "muteAction", QStringLiteral("静    音"), false);
    skipKnownAction_ = AddSwitch(playOptions, "skipKnownAction", QStringLiteral("跳过熟词"), false);

    QMenu* settings = AddSubmenu("settingsSubmenu", QStringLiteral("设置选项"));
    settingsAction_ = AddItem(settings, "settingsAction", QStringLiteral("系统设置"));
    settings->addSeparator();
    intervalAction_ = AddItem(settings, "intervalAction", QStringLiteral("播放间隔"));
    speechRateAction_ = AddItem(settings, "speechRateAction", QStringLiteral("发音速度"));
    progressAction_ = AddItem(settings, "progressAction", QStringLiteral("播放进度"));
    settings->addSeparator();
    opacityAction_ = AddItem(settings, "opacityAction", QStringLiteral("窗口透明度"));
    alwaysOnTopAction_ =
        AddSwitch(settings, "alwaysOnTopAction", QStringLiteral("窗口悬浮"), false);
    settings->addSeparator();
    popupBlockerAction_ =
        AddSwitch(settings, "popupBlockerAction", QStringLiteral("禁止IE弹出窗口"), false);

    QMenu* books = AddSubmenu("bookSubmenu", QStringLiteral("词库设置"));
    chooseBookAction_ = AddItem(books, "chooseBookAction", QStringLiteral("选择词库"));
    convertBookAction_ = AddItem(books, "convertBookAction", QStringLiteral("转换词库"));

    // Only this switch starts checked; every other switch starts cleared.
    bookmarkRangeAction_ =
        AddSwitch(menu_, "bookmarkRangeAction", QStringLiteral("启用书签单词范围"), true);
    playListAction_ = AddItem(menu_, "playListAction", QStringLiteral("播放列表"));
    markKnownAction_ = AddItem(menu_, "markKnownAction", QStringLiteral("标记为熟词"));
    markKnownAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // With WindowShortcut, Ctrl+K works only while a widget holding the action is in the active
    // window. The popup menu is seldom that widget, so the action is also added to the bar.
    markKnownAction_->setShortcutContext(Qt::WindowShortcut);
    bar->addAction(markKnownAction_);  // the shortcut works while the bar is active
    findWordAction_ = AddItem(menu_, "findWordAction", QStringLiteral("查找单词"));
    menu_->addSeparator();
    exitAction_ = AddItem(menu_, "exitAction", QStringLiteral("退  出"));
}

// The submenu and the item that opens it share the name.
QMenu* BarMenu::AddSubmenu(const char* name, const QString& caption) {
    // Always a submenu of the top-level menu_, which is why this helper is not static.
    QMenu* submenu = menu_->addMenu(MenuCaption(caption));
    submenu->setObjectName(QLatin1String(name));
    submenu->menuAction()->setObjectName(QLatin1String(name));
    return submenu;
}

QAction* BarMenu::AddItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(MenuCaption(caption));
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction* BarMenu::AddSwitch(QMenu* menu, const char* name, const QString& caption, bool checked) {
    // Built on AddItem, so a switch gets the same caption escaping and object name as any item.
    QAction* action = AddItem(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

}  // namespace wl
