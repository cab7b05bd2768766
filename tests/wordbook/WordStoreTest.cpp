/*
 * Tests how book lines split into word, code and meaning, the phonetic tables, and WordStore's
 * catalogue. The catalogue lists .dst files from one folder, or from a shipped folder merged with
 * the learner's own, in case-insensitive order and lookup, capped at 1000 books and renewed by
 * Refresh. A learner's book replaces a shipped book of the same name in any case. LoadBook fills
 * three parallel lists. Some tests run LoadBook from a search pump to check that the busy flag
 * stays set and that a failed load changes nothing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/Errors.h"
#include "base/Gbk.h"
#include "support/TempDir.h"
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
    // The word precedes the first "[" (empty without one), and the meaning follows the first "]"
    // (the whole line without one). The code is what lies between them, and each part is trimmed
    // of blanks and tabs.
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
    // Each digit maps to one letter, and every other character passes through.
    EXPECT_EQ(DecodePhonetic("0123456789"), "R1EQWTFVBA");
    EXPECT_EQ(DecodePhonetic("'g2u:, N"), "'gEu:, N");
    EXPECT_EQ(DecodePhonetic(""), "");
    // PhoneticToIpa maps those letters and N to IPA symbols and returns UTF-8. A GBK character in
    // between is converted, not mapped.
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
    // Only names ending in ".dst" in any case count. Hidden files, a bare ".dst", other extensions
    // and the folder named folder.dst are left out.
    for (const char* f : {"toefl.dst", "Cet4.DST", "apple.Dst", "B.dst", "b.dst", "gre.dst",
                          ".hidden.dst", "notes.txt", "dst", "x.dst.bak", ".dst"})
        dir.Write(f, "a[b]c\r\n");
    std::filesystem::create_directory(dir.File("folder.dst"));
#ifdef _WIN32
    // "B.dst" and "b.dst" are one file on Windows; Wine has no symbolic links.
    const StringList want = {"apple", "B", "Cet4", "gre", "toefl"};
#else
    // A link to a book counts as a book; one pointing nowhere does not.
    std::filesystem::create_symlink(dir.File("gre.dst"), dir.File("link.dst"));
    std::filesystem::create_symlink(dir.File("nowhere"), dir.File("dangling.dst"));
    const StringList want = {"apple", "B", "b", "Cet4", "gre", "link", "toefl"};
#endif
    WordStore store(dir.Path());
    EXPECT_EQ(store.Folder(), dir.Path());
    EXPECT_FALSE(store.IsBusy());
    // Names drop the extension but keep their case, sorted without regard to it.
    EXPECT_EQ(store.BookNames(), want);
    EXPECT_EQ(store.BookCount(), static_cast<int>(want.size()));
}

TEST_F(BookFolder, ListBooksKeepsTheFirstThousand) {
    // With 1003 books, the cap keeps the first 1000 in sorted order, b0000 to b0999.
    for (int i = 0; i < 1003; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "b%04d.dst", i);
        dir.Write(name, "");
    }
    WordStore store(dir.Path());
    ASSERT_EQ(store.BookCount(), 1000);
    ASSERT_EQ(store.BookNames().size(), 1000U);
    EXPECT_EQ(store.BookNames().front(), "b0000");
    EXPECT_EQ(store.BookNames().back(), "b0999");
}

TEST_F(BookFolder, EmptyAndMissingFolders) {
    WordStore empty(dir.Path());
    EXPECT_EQ(empty.BookCount(), 0);
    // A missing folder, or a path naming a file, makes the constructor throw IoError.
    EXPECT_THROW(WordStore(dir.File("missing")), IoError);
    dir.Write("file", "");
    EXPECT_THROW(WordStore(dir.File("file")), IoError);
}

TEST_F(BookFolder, BlankPathMeansDataBelowTheCurrentFolder) {
    // The blank path is resolved against the current folder at construction, so the old current
    // folder can be restored right away.
    std::filesystem::create_directory(dir.File("data"));
    dir.Write("data/gre.dst", "");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    WordStore store(" \t ");
    std::filesystem::current_path(old);
    EXPECT_EQ(store.Folder(), std::filesystem::canonical(dir.Path()).string() + "/data");
    EXPECT_EQ(store.BookCount(), 1);
    // Blanks around a real path are kept (and so the folder is not found).
    EXPECT_THROW(WordStore(" " + dir.Path()), IoError);
}

TEST_F(BookFolder, LoadBookFillsTheThreeLists) {
    dir.Write("gre.dst", "go[g2u]v. " + kQu + "\r\n" +
                             "abate[2'beit]v. x\r\n"
                             "no brackets\n"
                             "\r\n"
                             "last[la:st]adj.\r\n");
    WordStore store(dir.Path());
    StringList words{"old"}, phonetics{"old"}, meanings{"old"};
    // The old contents are replaced with one entry per line, LF or CRLF. An empty line gives three
    // empty strings, and a line with no bracket gives its whole text as meaning.
    store.LoadBook("gre", words, phonetics, meanings);
    EXPECT_EQ(words, (StringList{"go", "abate", "", "", "last"}));
    EXPECT_EQ(phonetics, (StringList{"gEu", "E'beit", "", "", "la:st"}));
    EXPECT_EQ(meanings, (StringList{"v. " + kQu, "v. x", "no brackets", "", "adj."}));
    EXPECT_FALSE(store.IsBusy());
}

TEST_F(BookFolder, LoadBookEdgeFiles) {
    dir.Write("empty.dst", "");
    dir.Write("trail.dst", "a[b]c\r\n\r\n");
    dir.Write("ctrlz.dst",
              "a[b]c\r\nd[e]f\x1A"
              "g[h]i\r\n");
    WordStore store(dir.Path());
    StringList words{"x"}, phonetics{"x"}, meanings{"x"};
    store.LoadBook("trail", words, phonetics, meanings);
    // A final CRLF ends the last line without starting another, but the empty line before it still
    // counts.
    EXPECT_EQ(words, (StringList{"a", ""}));
    store.LoadBook("ctrlz", words, phonetics, meanings);
    // The 0x1A byte ends the book: "f" is the last meaning read and the line after it is dropped.
    EXPECT_EQ(words, (StringList{"a", "d"}));
    store.LoadBook("empty", words, phonetics, meanings);
    // An empty book empties all three lists.
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(phonetics.empty());
    EXPECT_TRUE(meanings.empty());
}

TEST_F(BookFolder, LoadBookOfAMissingFileChangesNothing) {
    dir.Write("gre.dst", "go[g2u]v.\r\n");
    WordStore store(dir.Path());
    StringList words, phonetics, meanings;
    store.LoadBook("gre", words, phonetics, meanings);
    int checks = 0;
    // An unknown name or an empty one must leave the lists as the gre load set them and the busy
    // flag as it was.
    const auto loadMissing = [&] {
        const bool busy = store.IsBusy();
        store.LoadBook("nothere", words, phonetics, meanings);
        store.LoadBook("", words, phonetics, meanings);
        EXPECT_EQ(store.IsBusy(), busy);
        EXPECT_EQ(words, StringList{"go"});
        EXPECT_EQ(phonetics, StringList{"gEu"});
        EXPECT_EQ(meanings, StringList{"v."});
        ++checks;
    };
    loadMissing();
    // While a search runs (its pump is where other handlers run) the busy
    // flag stays set.
    struct NoRows : SearchSink {
        void AddRow(const SearchHit&) override {}
        void SetStatus(const std::string&) override {}
    } sink;
    store.SetPump(
        [&] {
            ASSERT_TRUE(store.IsBusy());
            // loadMissing runs inside the pump once, while checks is still 1, and so checks that
            // the set flag survives a failed load.
            if (checks == 1) loadMissing();
        },
        0);
    store.SearchBooks("go", false, sink);
    EXPECT_EQ(checks, 2);
}

TEST_F(BookFolder, BookFileIsFoundWithoutRegardToCase) {
    dir.Write("Cet4.DST", "big[big]adj.\r\n");
    WordStore store(dir.Path());
    ASSERT_EQ(store.BookNames(), StringList{"Cet4"});
#ifndef _WIN32  // Windows opens the file under any spelling: the name is kept as asked
    // Lookup ignores case and returns the name as spelled on disk.
    EXPECT_EQ(store.BookPath("Cet4"), dir.File("Cet4.DST"));
    EXPECT_EQ(store.BookPath("cet4"), dir.File("Cet4.DST"));
#endif
    // An unknown book maps to its name plus ".dst" in the folder.
    EXPECT_EQ(store.BookPath("none"), dir.File("none.dst"));
    StringList words, phonetics, meanings;
    store.LoadBook("CET4", words, phonetics, meanings);
    EXPECT_EQ(words, StringList{"big"});
}

// The shipped books and the learner's books in one catalogue.
class TwoFolders : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(shipped());
        std::filesystem::create_directory(own());
    }
    std::string shipped() const { return dir.File("shipped"); }
    std::string own() const { return dir.File("own"); }
    test::TempDir dir;
};

TEST_F(TwoFolders, LearnersBookOfTheSameNameWinsWithoutRegardToCase) {
    test::WriteBytes(shipped() + "/gre.dst", "go[g2u]shipped\r\n");
    test::WriteBytes(shipped() + "/Cet4.dst", "big[big]adj.\r\n");
    test::WriteBytes(shipped() + "/toefl.dst", "go[g2u]toefl\r\n");
    test::WriteBytes(own() + "/GRE.dst", "go[g2u]own\r\n");
    test::WriteBytes(own() + "/apple.dst", "go[g2u]apple\r\n");
    test::WriteBytes(own() + "/.hidden.dst", "x[y]z\r\n");
    // The first folder is the shipped one and stays Folder(); the second is OwnFolder().
    WordStore store(shipped(), own());
    EXPECT_EQ(store.Folder(), shipped());
    EXPECT_EQ(store.OwnFolder(), own());
    // GRE from the learner's folder replaces shipped gre and keeps its own spelling; hidden files
    // are skipped in this folder too.
    EXPECT_EQ(store.BookNames(), (StringList{"apple", "Cet4", "GRE", "toefl"}));

#ifdef _WIN32  // Windows opens a file under any spelling: the name is kept as asked
    EXPECT_EQ(store.BookPath("gre"), own() + "/gre.dst");
    EXPECT_EQ(store.BookPath("cet4"), shipped() + "/cet4.dst");
#else
    EXPECT_EQ(store.BookPath("gre"), own() + "/GRE.dst");
    EXPECT_EQ(store.BookPath("cet4"), shipped() + "/Cet4.dst");
#endif
    EXPECT_EQ(store.BookPath("GRE"), own() + "/GRE.dst");
    // A name found in neither folder maps into the shipped folder.
    EXPECT_EQ(store.BookPath("none"), shipped() + "/none.dst");
    StringList words, phonetics, meanings;
    store.LoadBook("gre", words, phonetics, meanings);
    EXPECT_EQ(meanings, StringList{"own"});

    // The search reads each catalogue book once, from the folder it came from.
    struct Sink : SearchSink {
        void AddRow(const SearchHit& hit) override { rows.push_back(hit.book + ":" + hit.meaning); }
        void SetStatus(const std::string&) override {}
        StringList rows;
    } sink;
    store.SearchBooks("go", true, sink);
    // Each name is searched once, and GRE is read from the learner's folder.
    EXPECT_EQ(sink.rows, (StringList{"apple:apple", "GRE:own", "toefl:toefl"}));
}

TEST_F(TwoFolders, CapAppliesToTheCombinedSortedList) {
    char name[32];
    // Shipped b0000 to b0699 and own B0500 to B1099 overlap from 500 to 699, where the learner's
    // books win. The merged 1100 names are capped to 1000: 0 to 499 come from the shipped folder,
    // 500 to 999 from the learner's.
    for (int i = 0; i < 700; ++i) {
        std::snprintf(name, sizeof name, "/b%04d.dst", i);
        test::WriteBytes(shipped() + name, "");
    }
    for (int i = 500; i < 1100; ++i) {
        std::snprintf(name, sizeof name, "/B%04d.dst", i);
        test::WriteBytes(own() + name, "");
    }
    WordStore store(shipped(), own());
    ASSERT_EQ(store.BookCount(), 1000);
    EXPECT_EQ(store.BookNames()[499], "b0499");
    EXPECT_EQ(store.BookNames()[500], "B0500");
    EXPECT_EQ(store.BookNames().back(), "B0999");
}

TEST_F(TwoFolders, MissingOrSameLearnersFolderMeansTheShippedBooksAlone) {
    test::WriteBytes(shipped() + "/gre.dst", "");
    // A learner's folder that does not exist yet is no error, and OwnFolder still reports it.
    WordStore missing(shipped(), dir.File("not-yet"));
    EXPECT_EQ(missing.BookNames(), StringList{"gre"});
    EXPECT_EQ(missing.OwnFolder(), dir.File("not-yet"));
    // The same folder given twice lists each book once.
    WordStore same(shipped(), shipped());
    EXPECT_EQ(same.BookNames(), StringList{"gre"});
    EXPECT_EQ(same.OwnFolder(), shipped());
}

TEST_F(TwoFolders, RefreshListsNewBooksAndKeepsTheOldListWhenAFolderIsGone) {
    test::WriteBytes(shipped() + "/gre.dst", "");
    std::filesystem::remove(own());
    WordStore store(shipped(), own());
    std::filesystem::create_directory(own());
    test::WriteBytes(own() + "/mine.dst", "");
    // Refresh picks up the folder created after construction and reports true.
    EXPECT_TRUE(store.Refresh());
    EXPECT_EQ(store.BookNames(), (StringList{"gre", "mine"}));
    std::filesystem::remove_all(shipped());
    // With the shipped folder gone, Refresh returns false and keeps the previous list.
    EXPECT_FALSE(store.Refresh());
    EXPECT_EQ(store.BookNames(), (StringList{"gre", "mine"}));
}

// Long enough that the reader hands the book over in several blocks and
// that each list's storage spans whole 2 MB pages.
TEST_F(BookFolder, LoadBookOfALongBookKeepsEveryLine) {
    std::string bytes;
    for (int i = 0; i < 150000; ++i)
        bytes += "w" + std::to_string(i) + "[k" + std::to_string(i % 10) + "]m" +
                 std::to_string(i) + "\r\n";
    dir.Write("long.dst", bytes);
    WordStore store(dir.Path());
    StringList words, phonetics, meanings;
    store.LoadBook("long", words, phonetics, meanings);
    ASSERT_EQ(words.size(), 150000U);
    ASSERT_EQ(phonetics.size(), 150000U);
    ASSERT_EQ(meanings.size(), 150000U);
    EXPECT_EQ(words[149999], "w149999");
    // Entry 49999 has code "k9", which decodes to "kA" since 9 maps to A.
    EXPECT_EQ(phonetics[49999], "kA");
    EXPECT_EQ(meanings[12345], "m12345");
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

TEST(LoadBookFolder, AFolderNamedLikeABookIsNoBook) {
    test::TempDir dir;
    dir.Write("gre.dst", "go[g2u]v.\r\n");
    std::filesystem::create_directory(dir.File("dir.dst"));
    WordStore store(dir.Path());
    StringList words, phonetics, meanings;
    store.LoadBook("gre", words, phonetics, meanings);
    // dir.dst is a folder, so loading "dir" leaves the lists from gre and the store idle.
    store.LoadBook("dir", words, phonetics, meanings);
    EXPECT_EQ(words, StringList{"go"});
    EXPECT_FALSE(store.IsBusy());
}

}  // namespace
}  // namespace wl
