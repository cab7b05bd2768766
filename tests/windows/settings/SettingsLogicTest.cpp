// The settings windows' rules without a window: the search mode decision,
// the status texts, the bookmark page's working copy and its merge with
// lines added meanwhile, the player opening a bookmark, and the order of
// "转存".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "player/Player.h"
#include "support/FakeBar.h"
#include "support/TempDir.h"
#include "windows/BookmarkEditorLogic.h"
#include "windows/ConverterLogic.h"
#include "windows/SearchLogic.h"
#include "wordbook/Bookmark.h"
#include "wordbook/WordListConvert.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

const std::string kExact(kModeExact);
const std::string kFuzzy(kModeFuzzy);
const std::string kQu = "\xC8\xA5";  // 去

// ---- search mode ---------------------------------------------------------

struct ModeCase {
    std::string field;
    std::string mode;
    std::string text;  // searched text
    bool exact;
    bool showFuzzy;
};

TEST(DecideSearch, ModeFromTheBoxAndTheFirstByte) {
    const std::vector<ModeCase> cases = {
        {"go", kExact, "go", true, false},
        {"go", kFuzzy, "go", false, false},
        {"go", kExact + " ", "go", true, false},  // the box is trimmed
        {"go", "\t" + kFuzzy + " ", "go", false, false},
        {"go ", kExact, "go", true, false},  // trailing blank: still a letter first
        {"Zebra", kExact, "Zebra", true, false},
        {kQu, kExact, kQu, false, true},     // Chinese: always fuzzy
        {" go", kExact, "go", false, true},  // leading blank: fuzzy, shown
        {"\tgo", kExact, "go", false, true},
        {"1go", kExact, "1go", false, true},
        {"[a", kExact, "[a", false, true},  // byte after 'Z'
        {"`a", kExact, "`a", false, true},  // byte before 'a'
        {"@a", kExact, "@a", false, true},  // byte before 'A'
        {"{a", kExact, "{a", false, true},  // byte after 'z'
        {kQu, kFuzzy, kQu, false, true},
        {"go", "other", "go", false, false},  // unknown mode text: fuzzy
        {"go", "", "go", false, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE("field '" + c.field + "' mode '" + c.mode + "'");
        const auto r = DecideSearch(c.field, c.mode);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->text, c.text);
        EXPECT_EQ(r->exact, c.exact);
        EXPECT_EQ(r->showFuzzy, c.showFuzzy);
    }
}

TEST(DecideSearch, BlankFieldSearchesNothing) {
    for (const std::string& field :
         {std::string(), std::string("   "), std::string("\t\r\n"), std::string("\0 ", 2)}) {
        EXPECT_FALSE(DecideSearch(field, kExact).has_value());
    }
}

TEST(SearchStatus, Texts) {
    EXPECT_EQ(ResultTitleText(), "\xB2\xE9\xD5\xD2\xBD\xE1\xB9\xFB");  // 查找结果
    const std::string prefix = "\xB5\xA5\xB4\xCA\xCA\xFD\xC1\xBF:";    // 单词数量:
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"}, {1, "1"}, {100000, "100000"}, {2147483647, "2147483647"}};
    for (const auto& [n, digits] : cases) EXPECT_EQ(HitCountText(n), prefix + digits);
}

// ---- bookmark page ---------------------------------------------------------

class BookmarkFile : public ::testing::Test {
  protected:
    std::string Path() const { return dir.File("wordlark.bm"); }
    std::string Bytes() const { return dir.Read("wordlark.bm"); }
    test::TempDir dir;
};

TEST_F(BookmarkFile, MissingFileLoadsEmptyAndEditsAreWrittenAsTyped) {
    BookmarkEditor editor(Path());
    editor.Load();
    EXPECT_TRUE(editor.Lines().empty());
    EXPECT_FALSE(editor.Replace(0, "a", "1", "2"));
    EXPECT_FALSE(editor.Remove(0));

    dir.Write("wordlark.bm", "gre/119-3000\r\ncet4/ 5 - 9\n");
    editor.Load();
    ASSERT_EQ(editor.Lines(), (StringList{"gre/119-3000", "cet4/ 5 - 9"}));
    const BookmarkFields f = editor.Fields(1);
    EXPECT_EQ(f.name, "cet4");
    EXPECT_EQ(f.start, "5");
    EXPECT_EQ(f.end, "9");

    ASSERT_TRUE(editor.Replace(0, " gre", "0 ", "x"));
    editor.Save();
    EXPECT_EQ(Bytes(), " gre/0 -x\r\ncet4/ 5 - 9\r\n");
    ASSERT_TRUE(editor.Remove(0));
    ASSERT_TRUE(editor.Remove(0));
    editor.Save();
    EXPECT_EQ(Bytes(), "");
    EXPECT_TRUE(FileExists(Path()));
}

TEST_F(BookmarkFile, LinesAddedMeanwhileAreKeptAfterThePagesEntries) {
    dir.Write("wordlark.bm", "a/1-2\r\nb/3-4\r\nc/5-6\r\n");
    BookmarkEditor editor(Path());
    editor.Load();
    // The menu adds two bookmarks, one a copy of a line the page has.
    AppendBookmarkLine(Path(), "d/7-8");
    AppendBookmarkLine(Path(), "a/1-2");
    ASSERT_TRUE(editor.Remove(1));  // b
    editor.Save();
    EXPECT_EQ(Bytes(), "a/1-2\r\nc/5-6\r\nd/7-8\r\na/1-2\r\n");
    EXPECT_EQ(editor.Lines(), (StringList{"a/1-2", "c/5-6", "d/7-8", "a/1-2"}));

    // What was merged is known now: deleting it removes it for good, and a
    // deleted line is not brought back by the next write.
    ASSERT_TRUE(editor.Remove(2));
    editor.Save();
    ASSERT_TRUE(editor.Replace(0, "a", "1", "3"));
    editor.Save();
    EXPECT_EQ(Bytes(), "a/1-3\r\nc/5-6\r\na/1-2\r\n");
}

TEST_F(BookmarkFile, FileCreatedAfterLoadingAnEmptyPageIsKept) {
    BookmarkEditor editor(Path());
    editor.Load();
    AppendBookmarkLine(Path(), "gre/0-10");
    editor.Save();
    EXPECT_EQ(Bytes(), "gre/0-10\r\n");
}

TEST_F(BookmarkFile, FailedWriteKeepsTheListsChange) {
    BookmarkEditor editor(dir.File("missing/wordlark.bm"));
    editor.Load();
    EXPECT_THROW(editor.Save(), IoError);

    dir.Write("wordlark.bm", "a/1-2\r\n");
    std::filesystem::create_directory(dir.File("wordlark.bm.d"));
    BookmarkEditor file(Path());
    file.Load();
    // The file's place is taken by a folder: the write fails, nothing is lost.
    std::filesystem::remove(Path());
    std::filesystem::rename(dir.File("wordlark.bm.d"), Path());
    ASSERT_TRUE(file.Replace(0, "b", "1", "2"));
    EXPECT_THROW(file.Save(), IoError);
    EXPECT_EQ(file.Lines(), StringList{"b/1-2"});
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
}

// Opening a bookmark line on the player as the bookmark page does; the
// store holds "gre" (one word).
class ApplyBookmark : public ::testing::Test {
  protected:
    ApplyBookmark() {
        dir.Write("gre.dst", "go[]x\r\n");
        bar.dataPath = dir.Path();
        bar.store = std::make_unique<WordStore>(dir.Path());
    }
    test::TempDir dir;
    test::FakeBar bar;
};

TEST_F(ApplyBookmark, SetsRangeBookAndStartPosition) {
    bar.state.wordIndex = 7;
    bar.Model().ApplyBookmark(" gre / 119 - 3000 ", BookmarkStart::AtRange);
    EXPECT_EQ(bar.State().rangeStart, 119);
    EXPECT_EQ(bar.State().rangeEnd, 3000);
    EXPECT_EQ(bar.State().words, StringList{"go"});  // the trimmed name was opened
    EXPECT_EQ(bar.State().bookName, "gre");
    EXPECT_EQ(bar.State().wordIndex, 119);  // the start itself, not start - 1
}

TEST_F(ApplyBookmark, ConversionErrorsStopInOrder) {
    bar.state.rangeStart = 1;
    bar.state.rangeEnd = 2;
    bar.state.bookName = "old";
    bar.state.words = {"kept"};
    Player& player = bar.Model();
    EXPECT_THROW(player.ApplyBookmark("gre/x-50", BookmarkStart::AtRange), ConvertError);
    EXPECT_EQ(bar.State().rangeStart, 1);
    EXPECT_EQ(bar.State().rangeEnd, 2);

    EXPECT_THROW(player.ApplyBookmark("gre/40-", BookmarkStart::AtRange), ConvertError);
    EXPECT_EQ(bar.State().rangeStart, 40);  // start was converted first
    EXPECT_EQ(bar.State().rangeEnd, 2);
    // No book was opened.
    EXPECT_EQ(bar.State().words, StringList{"kept"});
    EXPECT_EQ(bar.Changes(PlayerChange::Book), 0);
    EXPECT_EQ(bar.State().bookName, "old");
}

// ---- conversion ---------------------------------------------------------------

class Conversion : public ::testing::Test {
  protected:
    void SetUp() override { input = dir.Write("list.km", "go\t/g2u/\tv. \xC8\xA5\r\n\r\n"); }
    // The output name the save dialog would give; records that it was asked.
    std::function<std::string()> Answer(std::string name) {
        return [this, name] {
            ++asked;
            return name;
        };
    }
    test::TempDir dir;
    std::string input;
    int asked = 0;
};

TEST_F(Conversion, ConvertsTheTrimmedInputPath) {
    const std::string out = dir.File("go.dst");
    EXPECT_TRUE(RunConversion("  " + input + " ", Answer(out)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.Read("go.dst"), "go[g2u]v. \xC8\xA5\r\n[]\r\n");
}

TEST_F(Conversion, UnreadableInputFailsBeforeTheSaveDialog) {
    for (const std::string& bad : {std::string("\xD4\xAD\xD7\xD6\xBF\xE2\xC2\xB7\xBE\xB6"),
                                   dir.File("none.km"), dir.Path()}) {
        EXPECT_THROW(RunConversion(bad, Answer(dir.File("x.dst"))), IoError) << bad;
    }
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(FileExists(dir.File("x.dst")));
}

TEST_F(Conversion, CancelWritesNothing) {
    EXPECT_FALSE(RunConversion(input, Answer("")));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Conversion, UnwritableOutputLeavesNothingHalfWritten) {
    std::filesystem::create_directory(dir.File("taken.dst"));
    EXPECT_THROW(RunConversion(input, Answer(dir.File("missing/out.dst"))), IoError);
    EXPECT_THROW(RunConversion(input, Answer(dir.File("taken.dst"))), IoError);
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("taken.dst")));
    // Only the input and the folder remain: no temporary was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

}  // namespace
}  // namespace wl
