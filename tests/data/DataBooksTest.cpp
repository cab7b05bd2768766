// The shipped word books: every book loads, every line is a complete entry,
// words are unique, meanings are GBK, start with a part-of-speech label and
// stay within the length cap, and every phonetic code renders with the
// symbols of the phonetic table only.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/ByteString.h"
#include "base/Gbk.h"
#include "wordbook/Phonetic.h"
#include "wordbook/WordStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = WORDLARK_SHIPPED_DATA;

// bookgen's cap on a meaning, in characters.
constexpr size_t kMaxMeaningLength = 40;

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

// Plain ASCII and two-byte GBK only: no stray lead byte, no GB18030 four-byte
// form (whose second byte is a digit).
bool IsTwoByteGbk(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) continue;
        if (b == 0x80 || b == 0xFF || i + 1 >= s.size()) return false;
        const auto t = static_cast<unsigned char>(s[i + 1]);
        if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
        ++i;
    }
    return true;
}

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (char ch : s) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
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
            EXPECT_TRUE(IsTwoByteGbk(e.meaning)) << "meaning not GBK";
            const std::string meaning = wl::GbkToUtf8(e.meaning);
            EXPECT_EQ(wl::Utf8ToGbk(meaning), e.meaning) << "meaning does not round-trip";
            EXPECT_LE(Utf8Length(meaning), kMaxMeaningLength) << meaning;
            EXPECT_TRUE(std::any_of(meaning.begin(), meaning.end(),
                                    [](char ch) { return (ch & 0x80) != 0; }))
                << "meaning without Chinese: " << meaning;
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

TEST(ShippedBooks, GbkCheckRejectsBrokenAndFourByteForms) {
    EXPECT_TRUE(IsTwoByteGbk("n. \xCA\xC0\xBD\xE7"));    // n. 世界
    EXPECT_FALSE(IsTwoByteGbk("n. \xCA"));                 // lead byte at the end
    EXPECT_FALSE(IsTwoByteGbk("n. \x81\x30\x81\x30"));  // GB18030 four-byte form
    EXPECT_FALSE(IsTwoByteGbk("n. \xFF\xA1"));            // no such lead byte
}

TEST(ShippedBooks, RenderCheckRejectsBytesOutsideTheTable) {
    EXPECT_TRUE(RendersWithTableOnly("g\xC9\x99u"));  // gəu
    EXPECT_FALSE(RendersWithTableOnly("gEu"));        // undecoded letter
    EXPECT_FALSE(RendersWithTableOnly("g2u"));        // undecoded digit
    EXPECT_FALSE(RendersWithTableOnly("go u"));       // blank, and o is not in the code
}

}  // namespace
