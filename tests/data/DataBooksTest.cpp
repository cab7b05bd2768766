// The shipped word books: every book loads, every line is a complete entry,
// words are unique, meanings start with a part-of-speech label and every
// phonetic code renders with the symbols of the phonetic table only.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/ByteString.h"
#include "wordbook/Phonetic.h"
#include "wordbook/WordStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = WORDLARK_SHIPPED_DATA;

std::vector<std::string> ShippedBooks() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kData))
        if (e.path().extension() == ".dst") names.push_back(e.path().stem().string());
    return names;
}

// The file's lines; each must end with CR LF.
std::vector<std::string> RawLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << file << ": last line without CR LF";
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool StartsWithLabel(std::string_view meaning) {
    static constexpr std::array<std::string_view, 10> kLabels = {
        "n. ", "v. ", "adj. ", "adv. ", "prep. ", "conj. ", "pron. ", "art. ", "num. ", "int. "};
    for (auto label : kLabels)
        if (meaning.substr(0, label.size()) == label) return true;
    return false;
}

// What a rendered phonetic may consist of: the table's symbols, the plain
// letters the code writes as themselves, the length and stress marks.
bool RendersWithTableOnly(std::string rendered) {
    static constexpr std::array<std::string_view, 10> kSymbols = {"ʌ", "ə", "ɔ", "ɜ", "θ",
                                                                  "ʃ", "ʒ", "ð", "æ", "ŋ"};
    for (auto sym : kSymbols)
        for (size_t at; (at = rendered.find(sym)) != std::string::npos;)
            rendered.erase(at, sym.size());
    static constexpr std::string_view kPlain = "abdefghijklmnprstuvwz:',";
    return rendered.find_first_not_of(kPlain) == std::string::npos;
}

TEST(ShippedBooks, TheDefaultBookIsThere) {
    const auto books = ShippedBooks();
    EXPECT_NE(std::find(books.begin(), books.end(), "gre"), books.end());
    wl::WordStore store(kData.string());
    EXPECT_EQ(store.BookCount(), static_cast<std::int32_t>(books.size()));
}

TEST(ShippedBooks, EveryBookLoadsWithCompleteUniqueEntries) {
    wl::WordStore store(kData.string());
    for (const auto& name : ShippedBooks()) {
        SCOPED_TRACE(name);
        wl::StringList words, phonetics, meanings;
        store.LoadBook(name, words, phonetics, meanings);
        const auto lines = RawLines(store.BookPath(name));
        ASSERT_FALSE(lines.empty());
        ASSERT_EQ(words.size(), lines.size());
        ASSERT_EQ(phonetics.size(), lines.size());
        ASSERT_EQ(meanings.size(), lines.size());
        EXPECT_FALSE(store.IsBusy());

        std::set<std::string> seen;
        for (size_t i = 0; i < lines.size(); ++i) {
            const wl::Entry e = wl::SplitEntry(lines[i]);
            SCOPED_TRACE(e.word);
            EXPECT_FALSE(e.word.empty()) << "line " << i + 1;
            EXPECT_FALSE(e.code.empty());
            EXPECT_FALSE(e.meaning.empty());
            EXPECT_EQ(words[i], e.word);
            EXPECT_EQ(phonetics[i], wl::DecodePhonetic(e.code));
            EXPECT_EQ(meanings[i], e.meaning);
            EXPECT_TRUE(seen.insert(wl::AsciiLower(e.word)).second) << "duplicate word";
            EXPECT_TRUE(StartsWithLabel(e.meaning)) << "meaning without part-of-speech label";
            EXPECT_TRUE(RendersWithTableOnly(wl::PhoneticToIpa(wl::DecodePhonetic(e.code))))
                << "phonetic outside the table: " << e.code;
        }
    }
}

// Entries that show each rule of the phonetic code: the symbol digits, long
// vowels, no mark on one syllable, and the stress mark before the onset that
// the maximal-onset rule gives the stressed syllable.
TEST(ShippedBooks, PhoneticCodeFollowsTheDocumentedRules) {
    struct Case {
        const char* book;
        const char* word;
        const char* code;
    };
    const Case cases[] = {
        {"cet4", "go", "g2u"},
        {"cet4", "cup", "k0p"},
        {"cet4", "boy", "b3i"},
        {"cet4", "bird", "b4:d"},
        {"cet4", "think", "5iNk"},
        {"cet4", "church", "t64:t6"},
        {"cet4", "measure", "'me72"},
        {"cet4", "father", "'fa:82"},
        {"cet4", "cat", "k9t"},
        {"gre", "abstract", "9b'str9kt"},
        {"gre", "cynic", "'sinik"},
        {"gre", "aberration", ",9b2'rei62n"},
        {"cet4", "downstairs", ",daun'sterz"},
        {"cet4", "liberty", "'lib2ti"},
        {"cet4", "transfer", "tr9ns'f4:"},
    };
    for (const auto& c : cases) {
        const auto file = kData / (std::string(c.book) + ".dst");
        bool found = false;
        for (const auto& line : RawLines(file)) {
            const wl::Entry e = wl::SplitEntry(line);
            if (e.word != c.word) continue;
            EXPECT_EQ(e.code, c.code) << c.word;
            found = true;
        }
        EXPECT_TRUE(found) << c.word << " missing from " << c.book;
    }
}

TEST(ShippedBooks, RenderCheckRejectsBytesOutsideTheTable) {
    EXPECT_TRUE(RendersWithTableOnly("g\xC9\x99u"));  // gəu
    EXPECT_FALSE(RendersWithTableOnly("gEu"));        // undecoded letter
    EXPECT_FALSE(RendersWithTableOnly("g2u"));        // undecoded digit
    EXPECT_FALSE(RendersWithTableOnly("go u"));       // blank, and o is not in the code
}

}  // namespace
