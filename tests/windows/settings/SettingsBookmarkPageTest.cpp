// The settings window's bookmark page on the offscreen platform: listing the
// file, editing a line as typed, deleting with a line added from the menu
// meanwhile, opening a bookmark on the bar, and closing the window.
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "SettingsFixture.h"
#include "windows/SettingsBookmarkPage.h"
#include "wordbook/Bookmark.h"

namespace wl {
namespace {

using namespace settings_test;

// Fixture with one book, "gre", holding one word, and a two-line bookmark file; the settings
// window opens on its bookmark tab, and page points at that tab's page, so each test starts
// browsing with no row selected.
class BookmarkPage : public SettingsWindows {
  protected:
    void SetUp() override {
        UseBooks({{"gre", "go[]x\r\n"}});
        dir.Write("wordlark.bm", "gre/119-3000\r\n\xB4\xCA\xBB\xE3/0-10\r\n");  // 词汇/0-10
        w = Open(SettingsTab::Bookmarks);
        ASSERT_NE(w, nullptr);
        page = w->BookmarkPage();
    }
    // Raw bytes on disk, so tests check the exact CRLF-ended lines the page writes.
    std::string File() const { return dir.Read("wordlark.bm"); }
    QStringList Listed() const {
        QStringList l;
        const QListWidget* list = page->BookmarkList();
        for (int i = 0; i < list->count(); ++i) l << list->item(i)->text();
        return l;
    }
    // Browsing state: the edit group is hidden and the list and all four buttons are enabled;
    // editing flips every one of these.
    void ExpectBrowsing() const {
        EXPECT_TRUE(page->EditGroup()->isHidden());
        EXPECT_TRUE(page->BookmarkList()->isEnabled());
        EXPECT_TRUE(page->EditButton()->isEnabled());
        EXPECT_TRUE(page->DeleteButton()->isEnabled());
        EXPECT_TRUE(page->OpenButton()->isEnabled());
    }

    SettingsWindow* w = nullptr;
    SettingsBookmarkPage* page = nullptr;
};

// Index 2 is the bookmark tab asked for by Open. Without a selection, Edit, Delete and Open are
// no-ops: the list, the edit state and the bar's change counters stay untouched.
TEST_F(BookmarkPage, ListsTheFileAndDoesNothingWithoutASelection) {
    EXPECT_EQ(w->Tabs()->currentIndex(), 2);
    EXPECT_TRUE(w->Tabs()->isTabVisible(0));
    EXPECT_EQ(Listed(), (QStringList{"gre/119-3000", "词汇/0-10"}));
    ExpectBrowsing();
    page->EditButton()->click();
    page->DeleteButton()->click();
    page->OpenButton()->click();
    ExpectBrowsing();
    EXPECT_EQ(Listed().size(), 2);
    EXPECT_EQ(bar.Changes(PlayerChange::Bookmarks), 0);
    EXPECT_EQ(bar.Changes(PlayerChange::Book), 0);
    EXPECT_EQ(bar.Changes(PlayerChange::Position), 0);
}

TEST_F(BookmarkPage, EditWritesTheLineAsTyped) {
    page->BookmarkList()->setCurrentRow(0);
    page->EditButton()->click();
    EXPECT_EQ(page->BookEdit()->text(), QStringLiteral("gre"));
    EXPECT_EQ(page->RangeStartEdit()->text(), QStringLiteral("119"));
    EXPECT_EQ(page->RangeEndEdit()->text(), QStringLiteral("3000"));
    EXPECT_FALSE(page->EditGroup()->isHidden());
    EXPECT_FALSE(page->BookmarkList()->isEnabled());
    EXPECT_FALSE(page->EditButton()->isEnabled());
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    EXPECT_FALSE(page->OpenButton()->isEnabled());

    // A changed field dropped by cancel leaves both the list and the file as they were and sends
    // no Bookmarks change.
    page->RangeStartEdit()->setText(QStringLiteral("7"));
    page->CancelEditButton()->click();  // the group's close drops the edit
    ExpectBrowsing();
    EXPECT_EQ(Listed().at(0), QStringLiteral("gre/119-3000"));
    EXPECT_EQ(bar.Changes(PlayerChange::Bookmarks), 0);

    page->BookmarkList()->setCurrentRow(1);
    page->EditButton()->click();
    EXPECT_EQ(page->BookEdit()->text(), QStringLiteral("词汇"));
    // Blanks typed around the numbers are kept verbatim: " 0" and "50 " give "/ 0-50 " in both
    // list and file, and the one save counts as one Bookmarks change.
    page->RangeStartEdit()->setText(QStringLiteral(" 0"));
    page->RangeEndEdit()->setText(QStringLiteral("50 "));
    page->SaveButton()->click();
    ExpectBrowsing();
    EXPECT_EQ(Listed(), (QStringList{"gre/119-3000", "词汇/ 0-50 "}));
    EXPECT_EQ(File(), "gre/119-3000\r\n\xB4\xCA\xBB\xE3/ 0-50 \r\n");
    EXPECT_EQ(bar.Changes(PlayerChange::Bookmarks), 1);
}

TEST_F(BookmarkPage, DeleteKeepsALineAddedFromTheMenuMeanwhile) {
    // A line appended behind the page's back, as the menu does, survives deleting row 0, because
    // the save merges it after the page's own entries and the list then shows it as row 1.
    AppendBookmarkLine(dir.File("wordlark.bm"), "toefl/5-100");
    page->BookmarkList()->setCurrentRow(0);
    page->DeleteButton()->click();
    EXPECT_EQ(File(), "\xB4\xCA\xBB\xE3/0-10\r\ntoefl/5-100\r\n");
    EXPECT_EQ(Listed(), (QStringList{"词汇/0-10", "toefl/5-100"}));
    EXPECT_EQ(bar.Changes(PlayerChange::Bookmarks), 1);

    // Two more deletes, one write each, empty the file and bring the Bookmarks count to 3.
    page->BookmarkList()->setCurrentRow(1);
    page->DeleteButton()->click();
    page->BookmarkList()->setCurrentRow(0);
    page->DeleteButton()->click();
    EXPECT_EQ(File(), "");
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_EQ(bar.Changes(PlayerChange::Bookmarks), 3);
}

TEST_F(BookmarkPage, OpenAppliesTheBookmarkAndCloseClosesTheWindow) {
    // Starting from word 3 shows that opening moves the position to the range start itself, 119.
    bar.Model().SetWordIndex(3);
    page->BookmarkList()->setCurrentRow(0);
    page->OpenButton()->click();
    EXPECT_EQ(bar.State().rangeStart, 119);
    EXPECT_EQ(bar.State().rangeEnd, 3000);
    EXPECT_EQ(bar.State().words, std::vector<std::string>{"go"});  // gre was opened
    EXPECT_EQ(bar.State().bookName, "gre");
    EXPECT_EQ(bar.State().wordIndex, 119);
    // Opening keeps the settings window open and does not touch the bookmark file.
    EXPECT_EQ(tools.Settings(), w);
    EXPECT_EQ(File(), "gre/119-3000\r\n\xB4\xCA\xBB\xE3/0-10\r\n");

    // Shown again, the page reads the file again.
    dir.Write("wordlark.bm", "cet4/1-2\r\n");
    // Leaving the tab and coming back reloads the file, so the one-line file written above
    // replaces the list.
    w->Tabs()->setCurrentIndex(0);
    w->Tabs()->setCurrentIndex(2);
    EXPECT_EQ(Listed(), QStringList{"cet4/1-2"});

    // Close shuts the whole settings window, after which ToolWindows hands out no settings window.
    page->CloseButton()->click();
    EXPECT_EQ(tools.Settings(), nullptr);
}

}  // namespace
}  // namespace wl
