/*
 * Exercises WordStore::SearchBooks over a temporary folder of .dst books. An exact search compares
 * the part of each trimmed line before its first "[" with the text. A fuzzy search looks for the
 * text anywhere in the trimmed line. Both compare bytes and respect case, and report hits in
 * catalogue order, then line order, through a SearchSink. The stop tests install a pump with
 * SetPump and call StopSearch, a nested search or a LoadBook from the pump or the sink, then count
 * the lines still tested and check that IsBusy is false again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "base/Errors.h"
#include "base/LineReader.h"
#include "support/TempDir.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

const std::string kQu = "\xC8\xA5";                              // 去
const std::string kCount = "\xB5\xA5\xB4\xCA\xCA\xFD\xC1\xBF:";  // 单词数量:

class RecordingSink : public SearchSink {
  public:
    void AddRow(const SearchHit& hit) override {
        rows.push_back(hit);
        // onRow runs after the hit is stored, so a StopSearch issued from it still leaves that row
        // counted.
        if (onRow) onRow(hit);
    }
    void SetStatus(const std::string& gbkText) override { status.push_back(gbkText); }

    std::vector<SearchHit> rows;
    StringList status;
    std::function<void(const SearchHit&)> onRow;

    StringList Words() const {
        StringList w;
        for (const auto& r : rows) w.push_back(r.word);
        return w;
    }
};

class Search : public testing::Test {
  protected:
    void SetUp() override {
        // gre.dst holds six CRLF lines: a plain entry, one with blanks around the brackets, an
        // upper-case word, one with outer blanks, one with no bracket and "goal". Each probes one
        // side of the match rules below.
        dir.Write("gre.dst", "go[g2u]v. " + kQu + "\r\n" + "go [g2u] v. " + kQu + "2\r\n" +
                                 "GO[g2u]v. big\r\n" + "  go[x]pad  \r\n" + "no bracket " + kQu +
                                 "\r\n" + "goal[g2ul]n. aim\r\n");
        // Alpha sorts before gre without regard to case, so its single line is the first line
        // searched.
        dir.Write("Alpha.dst", "go[g2u]first\r\n");
        dir.Write("zoo.dst", "zoo[zu:]n. go\n");
    }
    test::TempDir dir;
};

TEST_F(Search, ExactMatchesThePartBeforeTheFirstBracket) {
    WordStore store(dir.Path());
    RecordingSink sink;
    // Exact "go" hits Alpha's line, gre's first line and the trimmed "  go[x]pad  ". "go [g2u]"
    // compares as "go ", and "GO" differs in case.
    store.SearchBooks("go", true, sink);
    ASSERT_EQ(sink.rows.size(), 3U);
    // Catalogue order (Alpha first), then line order; the trimmed line is split.
    EXPECT_EQ(sink.rows[0].book, "Alpha");
    EXPECT_EQ(sink.rows[0].meaning, "first");
    EXPECT_EQ(sink.rows[1].book, "gre");
    // number is the running count of hits across books, not a line number: gre's first line is the
    // second hit.
    EXPECT_EQ(sink.rows[1].number, 2);
    EXPECT_EQ(sink.rows[1].word, "go");
    // The phonetic comes back decoded: code "g2u" becomes "gEu", since DecodePhonetic maps digit 2
    // to E.
    EXPECT_EQ(sink.rows[1].phonetic, "gEu");
    EXPECT_EQ(sink.rows[1].meaning, "v. " + kQu);
    EXPECT_EQ(sink.rows[2].meaning, "pad");
    // After each hit the status receives kCount followed by the number of hits so far.
    EXPECT_EQ(sink.status, (StringList{kCount + "1", kCount + "2", kCount + "3"}));
    EXPECT_FALSE(store.IsBusy());

    // The blank before "[" belongs to the compared part.
    RecordingSink blank;
    store.SearchBooks("go ", true, blank);
    ASSERT_EQ(blank.rows.size(), 1U);
    EXPECT_EQ(blank.rows[0].word, "go");
    EXPECT_EQ(blank.rows[0].meaning, "v. " + kQu + "2");

    // "Go" differs in case, and "g" is only a prefix. "go[" and "[g2u]" include the bracket. "no
    // bracket" sits on a line without "[", whose compared part is empty. With no hits no status is
    // sent either.
    for (const char* text : {"Go", "g", "go[", "[g2u]", "no bracket"}) {
        RecordingSink none;
        store.SearchBooks(text, true, none);
        EXPECT_TRUE(none.rows.empty()) << text;
        EXPECT_TRUE(none.status.empty()) << text;
    }
}

TEST_F(Search, FuzzyMatchesAnywhereInTheTrimmedLine) {
    WordStore store(dir.Path());
    RecordingSink code;
    store.SearchBooks("g2", false, code);
    // "g2" hits every line whose code holds it: Alpha, the first three gre lines and "goal[g2ul]",
    // but not "go[x]pad".
    EXPECT_EQ(code.Words(), (StringList{"go", "go", "go", "GO", "goal"}));
    EXPECT_EQ(code.rows[0].phonetic, "gEu");

    RecordingSink chinese;
    // kQu occurs in gre's first, second and fifth lines. The fifth has no bracket, so its whole
    // trimmed line is the meaning and word and phonetic stay empty.
    store.SearchBooks(kQu, false, chinese);
    ASSERT_EQ(chinese.rows.size(), 3U);
    EXPECT_EQ(chinese.rows[2].word, "");
    EXPECT_EQ(chinese.rows[2].phonetic, "");
    EXPECT_EQ(chinese.rows[2].meaning, "no bracket " + kQu);

    // Case counts; trimmed-away blanks do not.
    RecordingSink upper;
    store.SearchBooks("GO", false, upper);
    EXPECT_EQ(upper.Words(), StringList{"GO"});
    RecordingSink edge;
    // The blanks after "pad" are trimmed away before matching, so a text that includes them finds
    // nothing.
    store.SearchBooks("pad  ", false, edge);
    EXPECT_TRUE(edge.rows.empty());
    RecordingSink across;
    store.SearchBooks("aim\r\ngo", false, across);
    EXPECT_TRUE(across.rows.empty());

    RecordingSink all;
    store.SearchBooks("o", false, all);
    // Seven of the eight lines contain a lower-case "o"; only "GO[g2u]v. big" lacks one. The zoo
    // line is therefore the seventh hit and gets number 7, though it is the eighth line read.
    ASSERT_EQ(all.rows.size(), 7U);
    EXPECT_EQ(all.rows.back().book, "zoo");
    EXPECT_EQ(all.rows.back().number, 7);
}

TEST_F(Search, BytesMatchAcrossGbkCharacters) {
    // 大学 = B4 F3 D1 A7; "F3D1" is no character but still matches.
    dir.Write("gre.dst", "univ[x]\xB4\xF3\xD1\xA7\r\n");
    WordStore store(dir.Path());
    RecordingSink sink;
    store.SearchBooks("\xF3\xD1", false, sink);
    EXPECT_EQ(sink.rows.size(), 1U);
}

TEST_F(Search, EmptyCatalogueOrTextFindsNothing) {
    test::TempDir empty;
    WordStore none(empty.Path());
    RecordingSink sink;
    int pumps = 0;
    none.SetPump([&] { ++pumps; }, 0);
    // With an empty catalogue there is no line to test, and the store is idle again afterwards.
    none.SearchBooks("go", false, sink);
    EXPECT_TRUE(sink.rows.empty());
    EXPECT_FALSE(none.IsBusy());

    WordStore store(dir.Path());
    store.SearchBooks("", false, sink);
    EXPECT_TRUE(sink.rows.empty());
    // An empty exact text matches lines whose part before "[" is empty.
    store.SearchBooks("", true, sink);
    // The sink is reused, but the earlier searches added no rows, so the single row is gre's
    // no-bracket line.
    ASSERT_EQ(sink.rows.size(), 1U);
    EXPECT_EQ(sink.rows[0].meaning, "no bracket " + kQu);
}

// A book of n lines that all match "w".
std::string AllHits(int n) {
    std::string s;
    // Line i is "w<i>[x]m", so every line contains "w" and only line i has the exact word "w<i>".
    for (int i = 1; i <= n; ++i) s += "w" + std::to_string(i) + "[x]m\r\n";
    return s;
}

TEST(SearchStop, StopTakesEffectAfterTheLineReadNext) {
    test::TempDir dir;
    dir.Write("a.dst", AllHits(10));
    dir.Write("b.dst", AllHits(10));
    WordStore store(dir.Path());
    // Interval 0: the pump runs before every line; stopping in its k-th call
    // still tests line k and reads no line after it.
    for (int k : {1, 2, 10, 11, 15}) {
        int calls = 0;
        store.SetPump(
            [&] {
                if (++calls == k) store.StopSearch();
            },
            0);
        RecordingSink sink;
        store.SearchBooks("w", false, sink);
        // Stopping in call k still tests line k, giving k rows, and no further pump call follows.
        // k = 11 and k = 15 stop inside b.dst, after all ten lines of a.dst.
        EXPECT_EQ(static_cast<int>(sink.rows.size()), k) << k;
        EXPECT_EQ(calls, k);
        EXPECT_FALSE(store.IsBusy());
    }
}

TEST(SearchStop, StopInTheFirstTurnOnATimeBudget) {
    test::TempDir dir;
    dir.Write("a.dst", AllHits(5000));
    WordStore store(dir.Path());
    int calls = 0;
    store.SetPump(
        [&] {
            ++calls;
            // With so long an interval, the only pump call is the one made before the first line,
            // and it stops the search.
            store.StopSearch();
        },
        60000);
    RecordingSink sink;
    store.SearchBooks("w", false, sink);
    EXPECT_EQ(calls, 1);  // before the first line
    ASSERT_EQ(sink.rows.size(), 1U);
    EXPECT_EQ(sink.rows[0].word, "w1");

    // A line that is no hit is still read and tested, and nothing more.
    calls = 0;
    RecordingSink none;
    store.SearchBooks("w2", false, none);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(calls, 1);
}

TEST(SearchStop, StopOnATimeBudgetMidBook) {
    test::TempDir dir;
    dir.Write("a.dst", AllHits(200000));
    WordStore store(dir.Path());
    int calls = 0;
    store.SetPump(
        [&] {
            if (++calls == 2) store.StopSearch();
        },
        1);
    RecordingSink sink;
    store.SearchBooks("w", false, sink);
    // If all 200000 lines are read within one interval there is no second call, and nothing can be
    // checked.
    if (calls < 2) GTEST_SKIP() << "the whole book was searched within one interval";
    EXPECT_EQ(calls, 2);
    ASSERT_LT(sink.rows.size(), 200000U);
    // Rows are consecutive lines from the first: nothing skipped or added.
    for (std::size_t i = 0; i < sink.rows.size(); ++i)
        ASSERT_EQ(sink.rows[i].word, "w" + std::to_string(i + 1));
}

TEST(SearchStop, SecondSearchFromThePumpEndsTheFirst) {
    test::TempDir dir;
    dir.Write("a.dst", AllHits(50));
    WordStore store(dir.Path());
    RecordingSink inner;
    int calls = 0;
    store.SetPump(
        [&] {
            if (++calls == 3) {
                // Clearing the pump first keeps the nested search from calling back into this
                // lambda.
                store.SetPump(nullptr);
                store.SearchBooks("w4", true, inner);
            }
        },
        0);
    RecordingSink outer;
    store.SearchBooks("w", false, outer);
    EXPECT_EQ(inner.rows.size(), 1U);
    EXPECT_EQ(outer.rows.size(), 3U);
    EXPECT_FALSE(store.IsBusy());

    // A load run from the pump ends the search the same way.
    StringList words, phonetics, meanings;
    calls = 0;
    store.SetPump(
        [&] {
            if (++calls == 2) store.LoadBook("a", words, phonetics, meanings);
        },
        0);
    RecordingSink third;
    store.SearchBooks("w", false, third);
    EXPECT_EQ(third.rows.size(), 2U);
    EXPECT_EQ(words.size(), 50U);
}

TEST(SearchStop, StopFromTheRowSinkEndsAtThatLine) {
    test::TempDir dir;
    dir.Write("a.dst", AllHits(100));
    WordStore store(dir.Path());
    RecordingSink sink;
    sink.onRow = [&](const SearchHit& h) {
        if (h.number == 7) store.StopSearch();
    };
    store.SearchBooks("w", false, sink);
    EXPECT_EQ(sink.rows.size(), 7U);
}

TEST(SearchFailure, UnopenableBookThrowsAndKeepsRows) {
    test::TempDir dir;
    dir.Write("a.dst", AllHits(3));
    dir.Write("b.dst", AllHits(3));
    dir.Write("c.dst", AllHits(3));
    WordStore store(dir.Path());
    // b.dst is removed after the catalogue was listed, so the search finds it named but cannot
    // open it.
    std::filesystem::remove(dir.File("b.dst"));
    RecordingSink sink;
    EXPECT_THROW(store.SearchBooks("w", false, sink), IoError);
    // a.dst's three rows were delivered before b.dst failed, and the busy flag is cleared even
    // though the search threw.
    EXPECT_EQ(sink.rows.size(), 3U);
    EXPECT_FALSE(store.IsBusy());
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// The scanning search agrees with the plain line-by-line rule on random
// books: every line shape, lone CRs, long lines, texts of every length.
TEST(SearchRandom, AgreesWithTheLineRule) {
    std::mt19937 rng(11);
    // The alphabet repeats 'a', 'b' and '\n' to weight them. It also holds lone CRs, brackets,
    // blanks and two high bytes, so lines of every shape arise.
    const char alphabet[] = {'a', 'b', '[', ']', ' ', '\r', '\n', '\n', '\xB5', '\xA5', 'a', 'b'};
    test::TempDir dir;
    std::vector<std::string> books;
    for (int b = 0; b < 3; ++b) {
        std::string bytes;
        const std::size_t size = b == 2 ? 70000 : 3000;
        for (std::size_t i = 0; i < size; ++i) bytes.push_back(alphabet[rng() % sizeof alphabet]);
        // Appending a 40000-byte word gives one line far longer than the rest.
        if (b == 1) bytes += std::string(40000, 'a') + "[b]ab\r\n";
        dir.Write("b" + std::to_string(b) + ".dst", bytes);
        books.push_back(bytes);
    }
    StringList lines;
    for (const std::string& bytes : books) {
        // The reference rule splits each book into lines and trims each one, in catalogue order
        // b0, b1, b2.
        for (const std::string& raw : SplitLines(bytes)) lines.push_back(Trim(raw));
    }
    WordStore store(dir.Path());
    // A no-op pump keeps the pumped path in play without ever stopping the search.
    store.SetPump([] {}, 1000);
    for (int round = 0; round < 120; ++round) {
        std::string text;
        // The first 60 rounds use texts of 1 to 3 bytes, which hit often; later rounds go up to 20
        // bytes. Odd rounds are exact.
        const std::size_t len = 1 + rng() % (round < 60 ? 3 : 20);
        for (std::size_t i = 0; i < len; ++i) text.push_back(alphabet[rng() % sizeof alphabet]);
        const bool exact = round % 2 == 1;
        std::vector<std::string> want;
        for (const std::string& line : lines) {
            // Pos is 1-based and positive when found, so Pos(text, line) > 0 means containment.
            // The exact side compares the bytes before the first "[".
            const bool hit = exact ? Sub(line, 1, Pos("[", line) - 1) == text : Pos(text, line) > 0;
            if (hit) want.push_back(line);
        }
        RecordingSink sink;
        store.SearchBooks(text, exact, sink);
        ASSERT_EQ(sink.rows.size(), want.size()) << testing::PrintToString(text) << exact;
        for (std::size_t i = 0; i < want.size(); ++i) {
            const Entry e = SplitEntry(want[i]);
            ASSERT_EQ(sink.rows[i].word, e.word);
            ASSERT_EQ(sink.rows[i].meaning, e.meaning);
        }
    }
}

}  // namespace
}  // namespace wl
