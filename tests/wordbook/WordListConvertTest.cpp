/*
 * Tests ConvertLine, which turns a tab-separated word list line into a book line
 * word[code]meaning. It also tests ConvertWordList, which converts a file line by line into CRLF
 * output and replaces the target only when it succeeds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Errors.h"
#include "support/TempDir.h"
#include "wordbook/WordListConvert.h"

namespace wl {
namespace {

const std::string kQu = "\xC8\xA5";

TEST(ConvertLine, SeparatorTable) {
    struct Case {
        std::string in, out;
    };
    // Empty tab fields are skipped and each part is trimmed. A phonetic counts only when wrapped
    // in slashes, so "/g2u" with no closing slash stays in the meaning. A line with no tab becomes
    // "[]" followed by the line.
    const Case cases[] = {
        {"go\t/g2u/\tv. " + kQu, "go[g2u]v. " + kQu},
        {"go\t\tv. " + kQu, "go[]v. " + kQu},
        {"go\t\t/g2u/\t\tv. " + kQu, "go[g2u]v. " + kQu},
        {"go\t/\tv. " + kQu, "go[]v. " + kQu},
        {"go\t\tg2u\t\tv. " + kQu, "go[2u]v. " + kQu},
        {"go v. " + kQu, "[]go v. " + kQu},
        {"", "[]"},
        {"   ", "[]"},
        {" go \t/ g2u /\t v. ", "go[g2u]v."},
        {"go\t/g2u", "go[]/g2u"},
        {"\t/x/\tm", "[x]m"},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertLine(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(ConvertWordList, WritesOneLinePerInputLineAndReplacesTheOutput) {
    test::TempDir dir;
    const std::string in =
        dir.Write("list.km", "go\t/g2u/\tv. " + kQu + "\r\n\r\nbe\t\tv. x\nlast");
    const std::string out = dir.File("new.dst");
    dir.Write("new.dst", "old content that is longer than the new one\r\n");
    ConvertWordList(in, out);
    // Every input line gives one CRLF line, the blank one gives "[]", and the old, longer content
    // leaves no tail. A second run gives the same bytes.
    const std::string want = "go[g2u]v. " + kQu + "\r\n[]\r\nbe[]v. x\r\n[]last\r\n";
    EXPECT_EQ(dir.Read("new.dst"), want);
    ConvertWordList(in, out);
    EXPECT_EQ(dir.Read("new.dst"), want);
    EXPECT_EQ(ConvertWordListLines({"go\t\tv.", ""}), "go[]v.\r\n[]\r\n");
}

TEST(ConvertWordList, FailureLeavesNothingNewAtTheOutput) {
    test::TempDir dir;
    const std::string out = dir.File("new.dst");
    // A missing input throws before any output is created.
    EXPECT_THROW(ConvertWordList(dir.File("missing.km"), out), IoError);
    EXPECT_FALSE(std::filesystem::exists(out));

    const std::string in = dir.Write("list.km", "go\t\tv.\r\n");
    EXPECT_THROW(ConvertWordList(in, dir.File("nofolder/new.dst")), IoError);
    dir.Write("old.dst", "keep\r\n");
    std::filesystem::create_directory(dir.File("sub.dst"));
    dir.Write("sub.dst/x", "");
    // An output path that is a folder holding a file cannot be replaced, and throws.
    EXPECT_THROW(ConvertWordList(in, dir.File("sub.dst")), IoError);
    EXPECT_EQ(dir.Read("old.dst"), "keep\r\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace wl
