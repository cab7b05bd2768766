// The settings window's search page on the offscreen platform: exact, fuzzy
// and Chinese searches on real word book files, the list and its fields,
// reading aloud, and a large generated set searched in full, stopped and
// searched again while searching.
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "SettingsFixture.h"

namespace wl {
namespace {

using namespace settings_test;

// Every test here runs on the same two books. They are written before the window opens, so the
// search page works over five lines in two files.
class SearchPage : public SettingsWindows {
  protected:
    void SetUp() override {
        // UseBooks writes each pair as <name>.dst and builds a new store over the folder, so it
        // must run before Open. Book a spells "go" twice (once with a blank before "["), then "GO"
        // and "going"; book b holds "ago". Together these give the exact and fuzzy searches their
        // different counts.
        UseBooks({{"a",
                   "go[g2u]v. \xC8\xA5\r\n"  // go[g2u]v. 去
                   "go [g2u] v. \xC8\xA5\r\n"
                   "GO[g2u]v. \xC8\xA5\r\n"
                   "going[g2uiN]n. \xC8\xA5\xD7\xC5\r\n"},        // 去着
                  {"b", "ago[2g2u]adv. \xD2\xD4\xC7\xB0\r\n"}});  // 以前
        w = Open(SettingsTab::Search);
        // A fatal failure in SetUp keeps the test body from running, so no test uses page with a
        // null window.
        ASSERT_NE(w, nullptr);
        page = w->SearchPage();
    }
    // The mode goes in as edit text, not as an index, so a mode with a stray blank such as "精确 "
    // reaches the page as typed. Rows are read right after Search returns, so the search has
    // finished by then.
    void Search(const QString& text, const QString& mode) {
        page->ModeCombo()->setEditText(mode);
        page->QueryEdit()->setText(text);
        page->Search();
    }
    // Columns 0 to 4 are hit number, word, phonetic, meaning and book, in the order of the header
    // titles checked below.
    QString Cell(int row, int column) const {
        const SearchResultModel* results = page->ResultModel();
        return results->data(results->index(row, column), Qt::DisplayRole).toString();
    }
    int Rows() const { return page->ResultModel()->rowCount(); }

    SettingsWindow* w = nullptr;
    SettingsSearchPage* page = nullptr;
};

TEST_F(SearchPage, ExactFuzzyAndChineseSearches) {
    Search(QStringLiteral("go"), QStringLiteral("精确 "));
    // Only the line spelled exactly "go" matches. The line with a blank before "[" and the
    // capitalised one stay out, and the query is left selected.
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("go"));
    EXPECT_EQ(Cell(0, 2), QStringLiteral("gəu"));
    EXPECT_EQ(Cell(0, 3), QStringLiteral("v. 去"));
    EXPECT_EQ(Cell(0, 4), QStringLiteral("a"));
    EXPECT_EQ(w->ResultTitleLabel()->text(), QStringLiteral("查找结果"));
    EXPECT_EQ(w->HitCountLabel()->text(), QStringLiteral("单词数量:1"));
    EXPECT_EQ(page->QueryEdit()->selectedText(), QStringLiteral("go"));

    // Fuzzy: also the line with a blank before "[" and the longer words.
    Search(QStringLiteral("go"), QStringLiteral("模糊"));
    // Four rows: both "go" lines, "going" and "ago", but not "GO", so fuzzy matching keeps case.
    // Numbering runs across both books in order, so "ago" from book b is 4.
    ASSERT_EQ(Rows(), 4);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("go"));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("going"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("ago"));
    EXPECT_EQ(Cell(3, 0), QStringLiteral("4"));
    EXPECT_EQ(Cell(3, 4), QStringLiteral("b"));
    EXPECT_EQ(w->HitCountLabel()->text(), QStringLiteral("单词数量:4"));

    Search(QStringLiteral("去"), QStringLiteral("精确"));
    // A Chinese query switches the combo to fuzzy by itself and matches meanings, giving the four
    // lines of book a.
    EXPECT_EQ(page->ModeCombo()->currentText(), QStringLiteral("模糊"));
    EXPECT_EQ(Rows(), 4);

    // A leading blank: the word without it, but fuzzily.
    Search(QStringLiteral(" GO"), QStringLiteral("精确"));
    EXPECT_EQ(page->ModeCombo()->currentText(), QStringLiteral("模糊"));
    // Only "GO" is found, so the blank is dropped but case still counts.
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 1), QStringLiteral("GO"));

    // Blank text: nothing happens, the rows stay.
    Search(QStringLiteral("   "), QStringLiteral("精确"));
    // Still the one row left from the " GO" search.
    EXPECT_EQ(Rows(), 1);

    Search(QStringLiteral("zzz"), QStringLiteral("模糊"));
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(w->HitCountLabel()->text(), QStringLiteral("单词数量:0"));
}

TEST_F(SearchPage, ListLooksAndEnterSearches) {
    auto* header = page->ResultView()->horizontalHeader();
    const char* titles[] = {"序号", "单词", "音标", "注释", "词库号"};
    // Pixel widths, in the same order as the titles.
    const int widths[] = {52, 80, 80, 182, 60};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(page->ResultModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString::fromUtf8(titles[c]));
        EXPECT_EQ(header->sectionSize(c), widths[c]);
    }
    page->QueryEdit()->setFocus();
    page->QueryEdit()->setText(QStringLiteral("ago"));
    // Return in the query edit searches with whatever mode the combo still holds from opening.
    QTest::keyClick(page->QueryEdit(), Qt::Key_Return);
    ASSERT_EQ(Rows(), 1);
    const QModelIndex phonetic = page->ResultModel()->index(0, SearchResultModel::Phonetic);
    EXPECT_EQ(phonetic.data().toString(), QStringLiteral("əgəu"));
    const QFont font = phonetic.data(Qt::FontRole).value<QFont>();
    // The phonetic column's font must contain the ə glyph, or converted phonetics would not show.
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x0259)));  // ə
}

TEST_F(SearchPage, ChoosingARowFillsTheFieldsAndNoSelectionChangesNothing) {
    Search(QStringLiteral("go"), QStringLiteral("模糊"));
    ASSERT_EQ(Rows(), 4);
    QTableView* list = page->ResultView();
    list->clearSelection();
    // A point four pixels above the viewport's bottom lies below the fourth row. The click hits no
    // index, so the fields keep their initial texts.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(10, list->viewport()->height() - 4));
    EXPECT_EQ(page->WordEdit()->text(), QStringLiteral("单词"));
    EXPECT_EQ(page->PhoneticEdit()->text(), QStringLiteral("音标"));
    EXPECT_EQ(page->MeaningEdit()->toPlainText(), QStringLiteral("词意"));
    EXPECT_EQ(page->BookEdit()->text(), QStringLiteral("词库"));

    const QRect row = list->visualRect(page->ResultModel()->index(2, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(page->WordEdit()->text(), QStringLiteral("going"));
    EXPECT_EQ(page->PhoneticEdit()->text(), QStringLiteral("gəuiŋ"));
    EXPECT_EQ(page->MeaningEdit()->toPlainText(), QStringLiteral("n. 去着"));
    EXPECT_EQ(page->BookEdit()->text(), QStringLiteral("a"));

    // A click below the last row takes the selection away and fills nothing.
    page->WordEdit()->setText(QStringLiteral("kept"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(10, list->viewport()->height() - 4));
    // The click clears the selection, but with no row chosen the fields are not touched, so the
    // typed text stays.
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    EXPECT_EQ(page->WordEdit()->text(), QStringLiteral("kept"));
}

TEST_F(SearchPage, ReadAloudOnlyWhenSpeechIsIdle) {
    page->ReadAloudButton()->click();  // no speech: nothing
    bar.EnableSpeech();
    page->ReadAloudButton()->click();  // the field's initial text is read as it stands
    page->WordEdit()->setText(QStringLiteral("ago"));
    // While speech reports busy, the click reads nothing, so only the initial text and "ago" are
    // spoken.
    bar.speaking = true;
    page->ReadAloudButton()->click();
    bar.speaking = false;
    page->ReadAloudButton()->click();
    EXPECT_EQ(bar.spoken, (std::vector<std::string>{"单词", "ago"}));
}

TEST_F(LargeSearch, AllRowsOfAFullSearchArrive) {
    page->Search();
    const int total = kBooks * kLines;
    ASSERT_EQ(page->ResultModel()->rowCount(), total);
    EXPECT_EQ(w->HitCountLabel()->text(), QStringLiteral("单词数量:%1").arg(total));
    // Hit numbers run from 1 in arrival order, so the last row's number equals the row count.
    EXPECT_EQ(page->ResultModel()->Hit(total - 1).number, total);
    EXPECT_FALSE(page->IsSearching());
    // The store must be idle again once Search has returned.
    EXPECT_FALSE(bar.Model().Store()->IsBusy());
}

TEST_F(LargeSearch, StopKeepsTheRowsFoundSoFar) {
    // The stop click happens inside the running search once some rows are shown, so the count
    // lands strictly between zero and the full total.
    OnFirstRows([this] { page->StopButton()->click(); });
    page->Search();
    const int rows = page->ResultModel()->rowCount();
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, kBooks * kLines);
    EXPECT_EQ(w->HitCountLabel()->text(), QStringLiteral("单词数量:%1").arg(rows));
    EXPECT_EQ(page->ResultModel()->Hit(rows - 1).number, rows);
    EXPECT_FALSE(bar.Model().Store()->IsBusy());
    // Stopping leaves the settings window open and current.
    EXPECT_EQ(tools.Settings(), w);
}

TEST_F(LargeSearch, ANewSearchInsideARunningOneShowsOnlyItsOwnRows) {
    // The second search starts while the first still runs. Its rows replace the old ones, numbered
    // again from 1, one per book in book order, and the first search does not resume afterwards.
    OnFirstRows([this] {
        page->QueryEdit()->setText(QStringLiteral("zebra"));
        page->SearchButton()->click();
    });
    page->Search();
    EXPECT_FALSE(page->IsSearching());
    const SearchResultModel* results = page->ResultModel();
    ASSERT_EQ(results->rowCount(), kBooks);
    for (int r = 0; r < kBooks; ++r) {
        EXPECT_EQ(results->Hit(r).number, r + 1);
        EXPECT_EQ(results->Hit(r).word, "zebra");
        EXPECT_EQ(results->Hit(r).book, "book" + std::to_string(r));
    }
    EXPECT_EQ(w->HitCountLabel()->text(), QStringLiteral("单词数量:%1").arg(kBooks));
}

}  // namespace
}  // namespace wl
