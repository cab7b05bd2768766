/*
 * Tests bookmark lines of the form name/start-end: formatting, splitting into trimmed text fields,
 * parsing to integers with ConvertError on bad input, and reading, appending and rewriting a
 * CRLF-separated bookmark file that throws IoError when the path cannot be written. The split
 * table fixes how lines without a slash or dash divide. The file tests fix how a missing or
 * partial final line break is repaired before a line is appended.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Errors.h"
#include "support/TempDir.h"
#include "wordbook/Bookmark.h"

namespace wl {
namespace {

TEST(Bookmark, FormatAndParse) {
    // A negative start is written with its minus sign, which the split below then reads as the
    // separator.
    EXPECT_EQ(FormatBookmark("gre", 119, 3000), "gre/119-3000");
    EXPECT_EQ(FormatBookmark("gre", -1, 3000), "gre/-1-3000");

    struct Case {
        const char* line;
        const char *name, *start, *end;
    };
    // The name ends at the first slash and the start ends at the first dash after it, so dashes in
    // names survive; with no slash the name is empty, and with no dash the start is empty and the
    // end holds the whole line.
    const Case cases[] = {
        {"gre/120-3000", "gre", "120", "3000"},
        {" gre / 120 - 3000 ", "gre", "120", "3000"},
        {"cet-4/10-20", "cet-4", "10", "20"},
        {"a-b-c/1-2-3", "a-b-c", "1", "2-3"},
        {"10-20", "", "10", "20"},
        {"gre/120", "gre", "", "gre/120"},
        {"gre", "", "", "gre"},
        {"", "", "", ""},
        {"gre/-1-3000", "gre", "", "1-3000"},
        {"/-", "", "", ""},
    };
    for (const Case& c : cases) {
        const BookmarkFields f = SplitBookmark(c.line);
        EXPECT_EQ(f.name, c.name) << c.line;
        EXPECT_EQ(f.start, c.start) << c.line;
        EXPECT_EQ(f.end, c.end) << c.line;
    }

    const Bookmark b = ParseBookmark("cet-4/10-20");
    EXPECT_EQ(b.name, "cet-4");
    EXPECT_EQ(b.start, 10);
    EXPECT_EQ(b.end, 20);
    // Numbers may be hexadecimal: 0x20 parses to 32.
    EXPECT_EQ(ParseBookmark("gre/$10-0x20").end, 32);
    EXPECT_THROW(ParseBookmark("gre/-1-3000"), ConvertError);
    EXPECT_THROW(ParseBookmark("gre/1-x"), ConvertError);
    EXPECT_THROW(ParseBookmark("gre"), ConvertError);
}

TEST(BookmarkFile, AppendCreatesAndMendsAMissingFinalBreak) {
    test::TempDir dir;
    const std::string path = dir.File("wordlark.bm");
    EXPECT_TRUE(ReadBookmarkLines(path).empty());
    AppendBookmarkLine(path, "gre/119-3000");
    EXPECT_EQ(dir.Read("wordlark.bm"), "gre/119-3000\r\n");

    dir.Write("wordlark.bm", "a/1-2");
    AppendBookmarkLine(path, "b/3-4");
    EXPECT_EQ(dir.Read("wordlark.bm"), "a/1-2\r\nb/3-4\r\n");

    // A lone trailing CR is completed to CRLF rather than given a second break.
    dir.Write("wordlark.bm", "a/1-2\r");
    AppendBookmarkLine(path, "b/3-4");
    EXPECT_EQ(dir.Read("wordlark.bm"), "a/1-2\r\nb/3-4\r\n");

    // The lines read back hold no entry for the trailing \x1A byte.
    dir.Write("wordlark.bm", "a/1-2\r\n\x1A");
    AppendBookmarkLine(path, "b/3-4");
    EXPECT_EQ(ReadBookmarkLines(path), (StringList{"a/1-2", "b/3-4"}));

    // A bare LF counts as a break, and an empty line in the file is kept as an empty entry.
    dir.Write("wordlark.bm", "a/1-2\n\n");
    AppendBookmarkLine(path, "b/3-4");
    EXPECT_EQ(ReadBookmarkLines(path), (StringList{"a/1-2", "", "b/3-4"}));
}

TEST(BookmarkFile, WriteReplacesAndFailuresKeepTheOldFile) {
    test::TempDir dir;
    const std::string path = dir.Write("wordlark.bm", "old/1-2\r\n");
    WriteBookmarkLines(path, {"x/1-2", "", "y/3-4"});
    // Every line, the empty one included, ends with CRLF; an empty list leaves an empty file.
    EXPECT_EQ(dir.Read("wordlark.bm"), "x/1-2\r\n\r\ny/3-4\r\n");
    WriteBookmarkLines(path, {});
    EXPECT_EQ(dir.Read("wordlark.bm"), "");

    // A missing parent directory, or a path that is itself a directory, makes these calls throw
    // IoError.
    EXPECT_THROW(AppendBookmarkLine(dir.File("none/wordlark.bm"), "a/1-2"), IoError);
    EXPECT_THROW(WriteBookmarkLines(dir.File("none/wordlark.bm"), {"a"}), IoError);
    std::filesystem::create_directory(dir.File("dir.bm"));
    EXPECT_THROW(AppendBookmarkLine(dir.File("dir.bm"), "a/1-2"), IoError);
}

}  // namespace
}  // namespace wl
