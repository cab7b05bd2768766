// The bookmark items of the bar's bookmark submenu: loading, adding, opening
// a bookmark and playing inside its range, bad lines.
#include <QAction>
#include <QFile>
#include <QMenu>

#include "BarFixture.h"
#include "app/BarMenu.h"
#include "base/Gbk.h"

namespace wl {
namespace {

// Returns the string's UTF-8 bytes, so captions compare directly against UTF-8 literals in the
// expectations.
std::string Utf8(const QString& s) { return s.toStdString(); }

using Bookmarks = BarFixture;

// Collects the captions of the bookmark submenu's items after its first three actions, treated
// here as fixed entries ahead of the bookmark lines; with no bookmark file the result is empty.
std::vector<std::string> BookmarkCaptions(const BarWindow& bar) {
    std::vector<std::string> out;
    const QList<QAction*> actions = bar.CommandMenu().BookmarkSubmenu()->actions();
    for (qsizetype i = 3; i < actions.size(); ++i) out.push_back(Utf8(actions[i]->text()));
    return out;
}

// Returns the n-th bookmark item, counting from zero after the same three leading actions; at()
// asserts when n is past the end.
QAction* BookmarkItem(const BarWindow& bar, int n) {
    return bar.CommandMenu().BookmarkSubmenu()->actions().at(3 + n);
}

// Each line becomes its own item, including an empty line between two CRLFs and a last line ended
// by a bare LF. The ampersand is doubled in the caption so Qt shows it rather than taking it as a
// mnemonic, while the item's data keeps the line's raw GBK bytes.
TEST_F(Bookmarks, LoadShowsEachLineExactly) {
    WriteBook("gre", NumberedBook(2));
    WriteData("wordlark.bm", Utf8ToGbk("gre/1-2\r\n\r\n四级/0-5\r\nR&D/1-1\n"));
    BarWindow& bar = Start();
    EXPECT_EQ(BookmarkCaptions(bar),
              (std::vector<std::string>{"gre/1-2", "", "四级/0-5", "R&&D/1-1"}));
    EXPECT_EQ(BookmarkItem(bar, 2)->data().toByteArray().toStdString(), Utf8ToGbk("四级/0-5"));

    // Rewriting the file changes the menu only once BookmarksChanged reloads it; after the file is
    // removed, a reload leaves no bookmark items.
    WriteData("wordlark.bm", "gre/0-1\r\n");
    bar.Model().BookmarksChanged();
    EXPECT_EQ(BookmarkCaptions(bar), std::vector<std::string>{"gre/0-1"});
    QFile::remove(QString::fromStdString(data_ + "/wordlark.bm"));
    bar.Model().BookmarksChanged();
    EXPECT_TRUE(BookmarkCaptions(bar).empty());
}

TEST_F(Bookmarks, AddApplyAndPlayInsideTheRange) {
    WriteBook("gre", NumberedBook(30));
    WriteBook("toefl", NumberedBook(25));
    WriteData("config.ini", "[DictDB]\r\nDBIndex=18\r\n");
    BarWindow& bar = Start();
    bar.PlayNextWord();  // shows 19, counts 30
    bar.CommandMenu().AddBookmarkAction()->trigger();
    // The start is one-based (the word shown after DBIndex 18) and the end is the book's word
    // count, 30.
    EXPECT_EQ(ReadData("wordlark.bm"), "gre/19-30\r\n");
    EXPECT_EQ(BookmarkCaptions(bar), std::vector<std::string>{"gre/19-30"});

    WriteData("wordlark.bm", "gre/19-30\r\ntoefl/10-20\r\n");
    bar.Model().BookmarksChanged();
    // Item 1 is the toefl line. Applying it switches book and range, and the one-based start 10
    // becomes the zero-based wordIndex 9.
    BookmarkItem(bar, 1)->trigger();
    const BarState& s = bar.Model().State();
    EXPECT_EQ(s.bookName, "toefl");
    EXPECT_EQ(s.rangeStart, 10);
    EXPECT_EQ(s.rangeEnd, 20);
    EXPECT_EQ(s.wordIndex, 9);
    EXPECT_EQ(s.words.size(), 25U);
    std::vector<int> shown;
    // Eleven plays from wordIndex 9 walk 10 through 19, then wrap to 10, the value of rangeStart,
    // rather than back to 9.
    for (int i = 0; i < 11; ++i) {
        bar.PlayNextWord();
        shown.push_back(s.wordIndex);
    }
    EXPECT_EQ(shown, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 10}));

    // Range off: play goes on past the end of the range; on again: back.
    bar.Model().SetWordIndex(19);
    // With the range off, play from 19 moves on to 20. With it back on, play from 20, beyond the
    // range, wraps to 10.
    bar.CommandMenu().BookmarkRangeAction()->trigger();
    bar.PlayNextWord();
    EXPECT_EQ(s.wordIndex, 20);
    bar.CommandMenu().BookmarkRangeAction()->trigger();
    bar.PlayNextWord();
    EXPECT_EQ(s.wordIndex, 10);
}

// The start field is stored before the bad end field "x" fails, so rangeStart is 3 while rangeEnd
// stays 0, and the error text quotes the offending field.
TEST_F(Bookmarks, BadFieldsReachTheErrorDialogAfterTheStartIsSet) {
    WriteBook("gre", NumberedBook(5));
    WriteData("wordlark.bm", "gre/3-x\r\ngre/-1-5\r\n");
    BarWindow& bar = Start();
    BookmarkItem(bar, 0)->trigger();
    EXPECT_EQ(bar.Model().State().rangeStart, 3);
    EXPECT_EQ(bar.Model().State().rangeEnd, 0);
    EXPECT_EQ(bar.Model().State().wordIndex, 1);
    EXPECT_NE(bar.ErrorDialog(), nullptr);
    EXPECT_NE(bar.Model().State().lastError.find("'x'"), std::string::npos) << bar.Model().State().lastError;
}

// The bad start field is GBK bytes in the file; lastError must quote it as UTF-8 text.
TEST_F(Bookmarks, GbkInTheErrorMessageIsShownReadable) {
    WriteBook("gre", NumberedBook(5));
    WriteData("wordlark.bm", Utf8ToGbk("gre/四-5\r\n"));
    BarWindow& bar = Start();
    BookmarkItem(bar, 0)->trigger();
    EXPECT_NE(bar.Model().State().lastError.find("'四'"), std::string::npos) << bar.Model().State().lastError;
}

TEST_F(Bookmarks, BookNameWithHyphen) {
    WriteBook("cet-4", NumberedBook(8));
    WriteData("config.ini", "[DictDB]\r\nDBName=cet-4\r\nDBIndex=2\r\n");
    BarWindow& bar = Start();
    bar.PlayNextWord();
    bar.CommandMenu().AddBookmarkAction()->trigger();
    EXPECT_EQ(ReadData("wordlark.bm"), "cet-4/3-8\r\n");
    // Switching to another book first makes the bookmark's switch back to cet-4 observable.
    bar.Model().ChooseBook("gre");
    BookmarkItem(bar, 0)->trigger();
    // The start field ends at the first "-" after the "/": the bookmark applies.
    EXPECT_EQ(bar.Model().State().bookName, "cet-4");
    EXPECT_EQ(bar.Model().State().rangeStart, 3);
    EXPECT_EQ(bar.Model().State().rangeEnd, 8);
    EXPECT_EQ(bar.ErrorDialog(), nullptr);
}

// A start of 0 gives wordIndex -1, so the first play shows index 0. The missing book's name is
// still taken, and the words of the book loaded before stay.
TEST_F(Bookmarks, StartZeroAndMissingBook) {
    WriteBook("gre", NumberedBook(5));
    WriteData("wordlark.bm", "nobook/0-3\r\n");
    BarWindow& bar = Start();
    BookmarkItem(bar, 0)->trigger();
    EXPECT_EQ(bar.Model().State().wordIndex, -1);
    EXPECT_EQ(bar.Model().State().bookName, "nobook");
    EXPECT_EQ(bar.Model().State().words.size(), 5U);  // the previous book stays loaded
    bar.PlayNextWord();
    EXPECT_EQ(bar.Model().State().wordIndex, 0);
}

}  // namespace
}  // namespace wl
