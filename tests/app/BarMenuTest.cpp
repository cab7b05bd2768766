// The bar's command menu: its structure, captions and marks, where it opens,
// and the About dialog it shows.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <utility>

#include "BarFixture.h"
#include "app/AboutDialog.h"
#include "app/BarMenu.h"

namespace wl {
namespace {

// Compares as UTF-8 std::string, so the expected captions can be written as plain UTF-8 literals
// and failures print readable text.
std::string Utf8(const QString& s) { return s.toStdString(); }

// One expected menu entry. sub lists a submenu's entries and stays empty for a plain action.
struct Item {
    std::string name;     // object name, "" for a separator
    std::string caption;  // "-" for a separator
    int mark;             // -1 not a switch, 0 unchecked, 1 checked
    std::vector<Item> sub;
};

// Walks the menu's actions and the expected items side by side, in order, and recurses into each
// listed submenu. Every action, separators included, must be enabled.
void ExpectMenu(const QMenu* menu, const std::vector<Item>& items) {
    const QList<QAction*> actions = menu->actions();
    // A count mismatch stops this menu's check before either list is indexed past its end; the
    // menu title names which menu failed.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size())) << Utf8(menu->title());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QAction* a = actions[static_cast<qsizetype>(i)];
        const Item& it = items[i];
        EXPECT_EQ(Utf8(a->objectName()), it.name);
        EXPECT_TRUE(a->isEnabled()) << it.name;
        // For a separator only the separator flag is checked; its caption and mark are not
        // compared.
        if (it.caption == "-") {
            EXPECT_TRUE(a->isSeparator()) << it.name;
            continue;
        }
        EXPECT_EQ(Utf8(a->text()), it.caption) << it.name;
        // A mark of -1 requires an action that cannot be checked; 0 or 1 requires a checkable
        // action in exactly that state.
        EXPECT_EQ(a->isCheckable(), it.mark >= 0) << it.name;
        if (it.mark >= 0) {
            EXPECT_EQ(a->isChecked(), it.mark == 1) << it.name;
        }
        // Only a listed submenu is checked; an item with an empty sub does not check whether the
        // action has a menu.
        if (!it.sub.empty()) {
            ASSERT_NE(a->menu(), nullptr) << it.name;
            ExpectMenu(a->menu(), it.sub);
        }
    }
}

using Menu = BarFixture;

// This is the whole menu tree as a bar with no settings file starts it. "窗口悬浮" and "启用书签单词范围"
// start checked and the other switches unchecked. The bookmark submenu holds only its two commands
// and a separator.
TEST_F(Menu, StructureCaptionsAndInitialMarks) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    const std::vector<Item> expected = {
        {"aboutAction", "关于…", -1, {}},
        {"", "-", -1, {}},
        {"bookmarkSubmenu",
         "书签设置",
         -1,
         {{"addBookmarkAction", "当前位置加入到书签", -1, {}},
          {"editBookmarksAction", "编辑书签...", -1, {}},
          {"", "-", -1, {}}}},
        {"playOptionsSubmenu",
         "播放选项",
         -1,
         {{"pauseAction", "暂停播放", 0, {}},
          {"delayMeaningAction", "词意缓出", 0, {}},
          {"randomAction", "随机播放", 0, {}},
          {"muteAction", "静    音", 0, {}},
          {"skipKnownAction", "跳过熟词", 0, {}}}},
        {"settingsSubmenu",
         "设置选项",
         -1,
         {{"settingsAction", "系统设置", -1, {}},
          {"", "-", -1, {}},
          {"intervalAction", "播放间隔", -1, {}},
          {"speechRateAction", "发音速度", -1, {}},
          {"progressAction", "播放进度", -1, {}},
          {"", "-", -1, {}},
          {"opacityAction", "窗口透明度", -1, {}},
          {"alwaysOnTopAction", "窗口悬浮", 1, {}},
          {"", "-", -1, {}},
          {"popupBlockerAction", "禁止IE弹出窗口", 0, {}}}},
        {"bookSubmenu",
         "词库设置",
         -1,
         {{"chooseBookAction", "选择词库", -1, {}}, {"convertBookAction", "转换词库", -1, {}}}},
        {"bookmarkRangeAction", "启用书签单词范围", 1, {}},
        {"playListAction", "播放列表", -1, {}},
        {"markKnownAction", "标记为熟词", -1, {}},
        {"findWordAction", "查找单词", -1, {}},
        {"", "-", -1, {}},
        {"exitAction", "退  出", -1, {}},
    };
    ExpectMenu(bar.CommandMenu().Menu(), expected);
}

TEST_F(Menu, OpensOnRightClickAnywhereOnTheBar) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    for (QWidget* w :
         {static_cast<QWidget*>(bar.Panel()), static_cast<QWidget*>(bar.MeaningLabel()),
          static_cast<QWidget*>(bar.WordLabel())}) {
        // The event is built with reason Mouse, the local point (2,2) and the same point in global
        // coordinates, as a real right-click would deliver it.
        QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &ev);
        EXPECT_TRUE(bar.CommandMenu().Menu()->isVisible()) << Utf8(w->objectName());
        // The menu is hidden between rounds, so each widget's event must open it again by itself.
        bar.CommandMenu().Menu()->hide();
    }
}

TEST_F(Menu, AboutDialogIsModalAndCreatedOnce) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    for (int i = 0; i < 2; ++i) {
        // The zero-time timer is queued before trigger. While the modal dialog runs its own loop,
        // the timer fires there, checks the dialog and closes it, which lets trigger return.
        QTimer::singleShot(0, &bar, [&bar] {
            ASSERT_NE(bar.AboutWindow(), nullptr);
            EXPECT_TRUE(bar.AboutWindow()->isModal());
            bar.AboutWindow()->close();
        });
        // In the second round the pointer taken before trigger must equal the one after, so the
        // dialog is reused rather than built again.
        const AboutDialog* before = bar.AboutWindow();
        bar.CommandMenu().AboutAction()->trigger();
        if (i == 1) {
            EXPECT_EQ(bar.AboutWindow(), before);
        }
    }
    const AboutDialog& box = *bar.AboutWindow();
    EXPECT_EQ(Utf8(box.windowTitle()), "About");
    // After the loop the dialog still exists but has been closed.
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(Utf8(box.OkButton()->text()), "确 定");
    const std::pair<const char*, const char*> texts[] = {{"productLabel", "飞羽词卡、V2.0"},
                                                         {"homePageCaptionLabel", "飞羽词卡主页:"},
                                                         {"contactCaptionLabel", "联系我们Email:"}};
    for (const auto& [name, text] : texts) {
        const auto* label = box.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(Utf8(label->text()), text);
        // Each label's right edge lies within the dialog's width, so its text is not cut off at
        // the border.
        EXPECT_LE(label->geometry().right(), box.width()) << name;
    }
    // A fixed dialog: a close box, no minimize or maximize button.
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

}  // namespace
}  // namespace wl
