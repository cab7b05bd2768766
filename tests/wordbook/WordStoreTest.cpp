#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/Errors.h"
#include "base/Gbk.h"
#include "base/TempDir.h"
#include "wordbook/Phonetic.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

// 去 in GBK.
const std::string kQu = "\xC8\xA5";

TEST(SplitEntry, LineShapes) {
    struct Case {
        std::string line, word, phonetic, meaning;
    };
    const Case cases[] = {
        {"go[g2u]v. " + kQu, "go", "gEu", "v. " + kQu},
        {" go [ g2u ] v. " + kQu + " ", "go", "gEu", "v. " + kQu},
        {"go v. " + kQu, "", "", "go v. " + kQu},
        {"go[g2u v. " + kQu, "go", "", "go[g2u v. " + kQu},
        {"go g2u]v. " + kQu, "", "go gEu", "v. " + kQu},
        {"go]x[y", "go]x", "", "x[y"},
        {"[g2u]v. " + kQu, "", "gEu", "v. " + kQu},
        {"go[]v. " + kQu, "go", "", "v. " + kQu},
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"a[b]c]d[e", "a", "b", "c]d[e"},
        {"\tgo\t[\tg2u\t]\t", "go", "gEu", ""},
    };
    for (const Case& c : cases) {
        const Entry e = SplitEntry(c.line);
        EXPECT_EQ(e.word, c.word) << c.line;
        EXPECT_EQ(DecodePhonetic(e.code), c.phonetic) << c.line;
        EXPECT_EQ(e.meaning, c.meaning) << c.line;
    }
}

TEST(DecodePhonetic, DigitTable) {
    EXPECT_EQ(DecodePhonetic("0123456789"), "R1EQWTFVBA");
    EXPECT_EQ(DecodePhonetic("'g2u:, N"), "'gEu:, N");
    EXPECT_EQ(DecodePhonetic(""), "");
    EXPECT_EQ(PhoneticToIpa("RnEQWTFVBAN'i:,"), "ʌnəɔɜθʃʒðæŋ'i:,");
    EXPECT_EQ(PhoneticToIpa("a\xC8\xA5"
                            "E"),
              "a去ə");
    // A GBK trail byte that looks like a mapped letter is not mapped.
    EXPECT_EQ(PhoneticToIpa("\x81"
                            "E"),
              GbkToUtf8("\x81"
                        "E"));
}

class BookFolder : public testing::Test {
  protected:
    test::TempDir dir;
};

TEST_F(BookFolder, ListBooksSortsWithoutCaseAndSkipsOtherFiles) {
    for (const char* f : {"toefl.dst", "Cet4.DST", "apple.Dst", "B.dst", "b.dst", "gre.dst",
                          ".hidden.dst", "notes.txt", "dst", "x.dst.bak", ".dst"})
        dir.Write(f, "a[b]c\r\n");
    std::filesystem::create_directory(dir.File("folder.dst"));
    std::filesystem::create_symlink(dir.File("gre.dst"), dir.File("link.dst"));
    std::filesystem::create_symlink(dir.File("nowhere"), dir.File("dangling.dst"));
    WordStore db(dir.Path());
    EXPECT_EQ(db.Folder(), dir.Path());
    EXPECT_FALSE(db.IsBusy());
    const StringList want = {"apple", "B", "b", "Cet4", "gre", "link", "toefl"};
    EXPECT_EQ(db.BookNames(), want);
    EXPECT_EQ(db.BookCount(), 7);
}

TEST_F(BookFolder, ListBooksKeepsTheFirstThousand) {
    for (int i = 0; i < 1003; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "b%04d.dst", i);
        dir.Write(name, "");
    }
    WordStore db(dir.Path());
    ASSERT_EQ(db.BookCount(), 1000);
    ASSERT_EQ(db.BookNames().size(), 1000U);
    EXPECT_EQ(db.BookNames().front(), "b0000");
    EXPECT_EQ(db.BookNames().back(), "b0999");
}

TEST_F(BookFolder, EmptyAndMissingFolders) {
    WordStore empty(dir.Path());
    EXPECT_EQ(empty.BookCount(), 0);
    EXPECT_THROW(WordStore(dir.File("missing")), IoError);
    dir.Write("file", "");
    EXPECT_THROW(WordStore(dir.File("file")), IoError);
}

TEST_F(BookFolder, BlankPathMeansDataBelowTheCurrentFolder) {
    std::filesystem::create_directory(dir.File("data"));
    dir.Write("data/gre.dst", "");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    WordStore db(" \t ");
    std::filesystem::current_path(old);
    EXPECT_EQ(db.Folder(), std::filesystem::canonical(dir.Path()).string() + "/data");
    EXPECT_EQ(db.BookCount(), 1);
    // Blanks around a real path are kept (and so the folder is not found).
    EXPECT_THROW(WordStore(" " + dir.Path()), IoError);
}

TEST_F(BookFolder, LoadBookFillsTheThreeLists) {
    dir.Write("gre.dst", "go[g2u]v. " + kQu + "\r\n" +
                             "abate[2'beit]v. x\r\n"
                             "no brackets\n"
                             "\r\n"
                             "last[la:st]adj.\r\n");
    WordStore db(dir.Path());
    StringList w{"old"}, y{"old"}, m{"old"};
    db.LoadBook("gre", w, y, m);
    EXPECT_EQ(w, (StringList{"go", "abate", "", "", "last"}));
    EXPECT_EQ(y, (StringList{"gEu", "E'beit", "", "", "la:st"}));
    EXPECT_EQ(m, (StringList{"v. " + kQu, "v. x", "no brackets", "", "adj."}));
    EXPECT_FALSE(db.IsBusy());
}

TEST_F(BookFolder, LoadBookEdgeFiles) {
    dir.Write("empty.dst", "");
    dir.Write("trail.dst", "a[b]c\r\n\r\n");
    dir.Write("ctrlz.dst",
              "a[b]c\r\nd[e]f\x1A"
              "g[h]i\r\n");
    WordStore db(dir.Path());
    StringList w{"x"}, y{"x"}, m{"x"};
    db.LoadBook("trail", w, y, m);
    EXPECT_EQ(w, (StringList{"a", ""}));
    db.LoadBook("ctrlz", w, y, m);
    EXPECT_EQ(w, (StringList{"a", "d"}));
    db.LoadBook("empty", w, y, m);
    EXPECT_TRUE(w.empty());
    EXPECT_TRUE(y.empty());
    EXPECT_TRUE(m.empty());
}

TEST_F(BookFolder, LoadBookOfAMissingFileChangesNothing) {
    dir.Write("gre.dst", "go[g2u]v.\r\n");
    WordStore db(dir.Path());
    StringList w, y, m;
    db.LoadBook("gre", w, y, m);
    int checks = 0;
    const auto loadMissing = [&] {
        const bool busy = db.IsBusy();
        db.LoadBook("nothere", w, y, m);
        db.LoadBook("", w, y, m);
        EXPECT_EQ(db.IsBusy(), busy);
        EXPECT_EQ(w, StringList{"go"});
        EXPECT_EQ(y, StringList{"gEu"});
        EXPECT_EQ(m, StringList{"v."});
        ++checks;
    };
    loadMissing();
    // While a search runs (its pump is where other handlers run) the busy
    // flag stays set.
    struct NoRows : SearchSink {
        void AddRow(const SearchHit&) override {}
        void SetStatus(const std::string&) override {}
    } sink;
    db.SetPump(
        [&] {
            ASSERT_TRUE(db.IsBusy());
            if (checks == 1) loadMissing();
        },
        0);
    db.SearchBooks("go", false, sink);
    EXPECT_EQ(checks, 2);
}

TEST_F(BookFolder, BookFileIsFoundWithoutRegardToCase) {
    dir.Write("Cet4.DST", "big[big]adj.\r\n");
    WordStore db(dir.Path());
    ASSERT_EQ(db.BookNames(), StringList{"Cet4"});
    EXPECT_EQ(db.BookPath("Cet4"), dir.File("Cet4.DST"));
    EXPECT_EQ(db.BookPath("cet4"), dir.File("Cet4.DST"));
    EXPECT_EQ(db.BookPath("none"), dir.File("none.dst"));
    StringList w, y, m;
    db.LoadBook("CET4", w, y, m);
    EXPECT_EQ(w, StringList{"big"});
}

// Long enough that the reader hands the book over in several blocks and
// that each list's storage spans whole 2 MB pages.
TEST_F(BookFolder, LoadBookOfALongBookKeepsEveryLine) {
    std::string bytes;
    for (int i = 0; i < 150000; ++i)
        bytes += "w" + std::to_string(i) + "[k" + std::to_string(i % 10) + "]m" +
                 std::to_string(i) + "\r\n";
    dir.Write("long.dst", bytes);
    WordStore db(dir.Path());
    StringList w, y, m;
    db.LoadBook("long", w, y, m);
    ASSERT_EQ(w.size(), 150000U);
    ASSERT_EQ(y.size(), 150000U);
    ASSERT_EQ(m.size(), 150000U);
    EXPECT_EQ(w[149999], "w149999");
    EXPECT_EQ(y[49999], "kA");
    EXPECT_EQ(m[12345], "m12345");
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

TEST(LoadBookFolder, AFolderNamedLikeABookIsNoBook) {
    test::TempDir dir;
    dir.Write("gre.dst", "go[g2u]v.\r\n");
    std::filesystem::create_directory(dir.File("dir.dst"));
    WordStore db(dir.Path());
    StringList w, y, m;
    db.LoadBook("gre", w, y, m);
    db.LoadBook("dir", w, y, m);
    EXPECT_EQ(w, StringList{"go"});
    EXPECT_FALSE(db.IsBusy());
}

}  // namespace
}  // namespace wl
