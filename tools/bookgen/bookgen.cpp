// bookgen: builds the shipped word books from their authored sources.
//
//   bookgen SOURCE_DIR OUTPUT_DIR
//
// SOURCE_DIR holds sources/<book>.tsv (UTF-8, "word<TAB>meaning" per line),
// cmudict-subset.txt ("word<TAB>ARPAbet phones") and overrides.tsv
// ("word<TAB>phonetic code"). For every source it writes OUTPUT_DIR/<book>.dst:
// word "[" code "]" meaning, GBK, CR LF. The output depends on the inputs only,
// so running it again gives the same bytes.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Gbk.h"

namespace fs = std::filesystem;

namespace {

// The longest meaning a book may carry, in characters; the bar shows a
// meaning on one line.
constexpr size_t kMaxMeaningLength = 40;

struct Phone {
    std::string base;  // ARPAbet symbol without stress digit
    int stress = -1;   // 0, 1, 2 for vowels; -1 for consonants
};

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// Reads a UTF-8 text file as lines without their line ends; lines that are
// blank or start with '#' are skipped.
std::vector<std::pair<int, std::string>> ReadLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<std::pair<int, std::string>> lines;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsBlank(line) || line[0] == '#') continue;
        lines.emplace_back(number, line);
    }
    return lines;
}

std::pair<std::string, std::string> SplitTab(const std::string& line, const fs::path& file,
                                             int number) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size() ||
        line.find('\t', tab + 1) != std::string::npos)
        throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                 ": expected word<TAB>text");
    return {line.substr(0, tab), line.substr(tab + 1)};
}

// Compounds may carry two primary stresses in the dictionary: the last one
// stays primary, the earlier ones become secondary. After the primary, an
// IY with secondary stress at the end of the word or before another vowel
// (liberty: ... T IY2; radiant: ... D IY2 AH0 N T) and a word-final OW with
// secondary stress (potato: ... T OW2) are unstressed.
void NormaliseStress(std::vector<Phone>& phones) {
    std::vector<size_t> primaries;
    for (size_t i = 0; i < phones.size(); ++i)
        if (phones[i].stress == 1) primaries.push_back(i);
    for (size_t k = 0; k + 1 < primaries.size(); ++k) phones[primaries[k]].stress = 2;
    if (primaries.empty()) return;
    for (size_t i = primaries.back() + 1; i < phones.size(); ++i) {
        Phone& p = phones[i];
        const bool final = i + 1 == phones.size();
        const bool beforeVowel = !final && phones[i + 1].stress >= 0;
        if (p.stress != 2) continue;
        if ((p.base == "IY" && (final || beforeVowel)) || (p.base == "OW" && final)) p.stress = 0;
    }
}

// The dictionary writes an r-coloured vowel as one phone (ER); before another
// vowel its r is heard as the next syllable's onset, so an R is added there.
std::vector<Phone> ParsePhones(const std::string& text) {
    std::vector<Phone> phones;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        Phone p;
        if (std::isdigit(static_cast<unsigned char>(token.back()))) {
            p.stress = token.back() - '0';
            token.pop_back();
        }
        p.base = token;
        if (p.stress >= 0 && !phones.empty() && phones.back().base == "ER" &&
            phones.back().stress >= 0)
            phones.push_back(Phone{"R", -1});
        phones.push_back(p);
    }
    NormaliseStress(phones);
    return phones;
}

const std::map<std::string, std::string>& ConsonantCodes() {
    static const std::map<std::string, std::string> codes = {
        {"B", "b"},  {"CH", "t6"}, {"D", "d"}, {"DH", "8"}, {"F", "f"},  {"G", "g"},
        {"HH", "h"}, {"JH", "d7"}, {"K", "k"}, {"L", "l"},  {"M", "m"},  {"N", "n"},
        {"NG", "N"}, {"P", "p"},   {"R", "r"}, {"S", "s"},  {"SH", "6"}, {"T", "t"},
        {"TH", "5"}, {"V", "v"},   {"W", "w"}, {"Y", "j"},  {"Z", "z"},  {"ZH", "7"},
    };
    return codes;
}

std::string VowelCode(const Phone& p) {
    const std::string& v = p.base;
    if (v == "AH") return p.stress == 0 ? "2" : "0";
    if (v == "ER") return p.stress == 0 ? "2" : "4:";
    if (v == "IY") return p.stress == 0 ? "i" : "i:";
    if (v == "AA") return "a:";
    if (v == "AE") return "9";
    if (v == "AO") return "3:";
    if (v == "AW") return "au";
    if (v == "AY") return "ai";
    if (v == "EH") return "e";
    if (v == "EY") return "ei";
    if (v == "IH") return "i";
    if (v == "OW") return "2u";
    if (v == "OY") return "3i";
    if (v == "UH") return "u";
    if (v == "UW") return "u:";
    throw std::runtime_error("unknown vowel " + v);
}

// Consonant clusters that may begin an English syllable.
bool IsLegalOnset(const std::vector<std::string>& c) {
    static const std::set<std::vector<std::string>> onsets = [] {
        std::set<std::vector<std::string>> s;
        for (const auto& [sym, code] : ConsonantCodes())
            if (sym != "NG") s.insert({sym});
        const char* pairs[][2] = {
            {"P", "R"}, {"P", "L"}, {"B", "R"}, {"B", "L"}, {"T", "R"}, {"D", "R"},  {"K", "R"},
            {"K", "L"}, {"G", "R"}, {"G", "L"}, {"F", "R"}, {"F", "L"}, {"TH", "R"}, {"SH", "R"},
            {"T", "W"}, {"D", "W"}, {"K", "W"}, {"G", "W"}, {"S", "W"}, {"TH", "W"}, {"S", "P"},
            {"S", "T"}, {"S", "K"}, {"S", "M"}, {"S", "N"}, {"S", "L"}, {"P", "Y"},  {"B", "Y"},
            {"K", "Y"}, {"G", "Y"}, {"F", "Y"}, {"V", "Y"}, {"M", "Y"}, {"HH", "Y"},
        };
        for (const auto& p : pairs) s.insert({p[0], p[1]});
        const char* triples[][3] = {
            {"S", "P", "R"}, {"S", "P", "L"}, {"S", "T", "R"}, {"S", "K", "R"},
            {"S", "K", "W"}, {"S", "K", "L"}, {"S", "P", "Y"}, {"S", "K", "Y"},
        };
        for (const auto& t : triples) s.insert({t[0], t[1], t[2]});
        return s;
    }();
    return c.empty() || onsets.count(c) > 0;
}

// ARPAbet phones -> the digit code, stress marks placed before the onset of
// the stressed syllable (maximal onset); words of one syllable get no mark.
std::string PhonesToCode(const std::vector<Phone>& phones) {
    std::vector<size_t> vowels;
    for (size_t i = 0; i < phones.size(); ++i)
        if (phones[i].stress >= 0) vowels.push_back(i);
    std::map<size_t, char> marks;  // phone index -> mark placed before it
    if (vowels.size() > 1) {
        for (size_t k = 0; k < vowels.size(); ++k) {
            const Phone& v = phones[vowels[k]];
            if (v.stress != 1 && v.stress != 2) continue;
            size_t at = 0;
            if (k > 0) {
                const size_t first = vowels[k - 1] + 1;
                at = vowels[k];
                while (at > first) {
                    std::vector<std::string> onset;
                    for (size_t i = at - 1; i < vowels[k]; ++i) onset.push_back(phones[i].base);
                    if (!IsLegalOnset(onset)) break;
                    --at;
                }
            }
            marks[at] = v.stress == 1 ? '\'' : ',';
        }
    }
    std::string code;
    for (size_t i = 0; i < phones.size(); ++i) {
        if (auto m = marks.find(i); m != marks.end()) code += m->second;
        const Phone& p = phones[i];
        if (p.stress >= 0) {
            code += VowelCode(p);
        } else {
            auto c = ConsonantCodes().find(p.base);
            if (c == ConsonantCodes().end())
                throw std::runtime_error("unknown consonant " + p.base);
            code += c->second;
        }
    }
    return code;
}

// True when s is plain ASCII and two-byte GBK only (no GB18030 four-byte forms).
bool IsGbk(const std::string& s) {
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

bool StartsWithLabel(std::string_view text) {
    static const std::array<std::string_view, 10> labels = {
        "n. ", "v. ", "adj. ", "adv. ", "prep. ", "conj. ", "pron. ", "art. ", "num. ", "int. "};
    return std::any_of(labels.begin(), labels.end(),
                       [&](std::string_view l) { return text.substr(0, l.size()) == l; });
}

// Characters (code points) of a UTF-8 string.
size_t Utf8Length(std::string_view s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

// A meaning must say something in Chinese: one that is all ASCII is a
// leftover (a label alone, an abbreviation, an English gloss).
bool HasNonAscii(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char ch) { return (ch & 0x80) != 0; });
}

bool IsWord(const std::string& w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '-' || ch == '\'';
    });
}

// A hyphenated word the dictionary lacks is read as its parts one after the
// other (far-reaching: far + reaching); the stress rule then keeps the last
// primary. Empty when a part is missing too.
std::string JoinedPhones(const std::map<std::string, std::string>& cmu, const std::string& key) {
    if (key.find('-') == std::string::npos) return {};
    std::string phones;
    size_t start = 0;
    while (start <= key.size()) {
        const size_t end = std::min(key.find('-', start), key.size());
        const auto part = cmu.find(key.substr(start, end - start));
        if (part == cmu.end()) return {};
        phones += (phones.empty() ? "" : " ") + part->second;
        start = end + 1;
    }
    return phones;
}

int Run(const fs::path& srcDir, const fs::path& outDir) {
    std::map<std::string, std::string> cmu;
    for (const auto& [n, line] : ReadLines(srcDir / "cmudict-subset.txt")) {
        auto [word, phones] = SplitTab(line, srcDir / "cmudict-subset.txt", n);
        cmu.emplace(word, phones);
    }
    std::map<std::string, std::string> overrides;
    for (const auto& [n, line] : ReadLines(srcDir / "overrides.tsv")) {
        auto [word, code] = SplitTab(line, srcDir / "overrides.tsv", n);
        overrides.emplace(word, code);
    }

    std::vector<fs::path> sources;
    for (const auto& e : fs::directory_iterator(srcDir / "sources"))
        if (e.path().extension() == ".tsv") sources.push_back(e.path());
    std::sort(sources.begin(), sources.end());

    int errors = 0;
    auto fail = [&](const fs::path& file, int n, const std::string& what) {
        std::cerr << file.string() << ":" << n << ": " << what << "\n";
        ++errors;
    };
    for (const auto& src : sources) {
        const int errorsBefore = errors;
        std::string out;
        std::set<std::string> seen;
        for (const auto& [n, line] : ReadLines(src)) {
            auto [word, meaning] = SplitTab(line, src, n);
            if (!IsWord(word)) fail(src, n, "word must be letters: " + word);
            if (!seen.insert(word).second) fail(src, n, "duplicate word: " + word);
            if (!StartsWithLabel(meaning))
                fail(src, n, "meaning without part-of-speech label: " + word);
            if (!HasNonAscii(meaning)) fail(src, n, "meaning without Chinese: " + word);
            if (Utf8Length(meaning) > kMaxMeaningLength)
                fail(src, n, "meaning over " + std::to_string(kMaxMeaningLength) +
                                 " characters: " + word);
            std::string key = word;
            std::transform(key.begin(), key.end(), key.begin(), [](char ch) {
                return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
            });
            std::string code;
            // Overrides match the word as spelled, so "august" (adj.) and
            // "August" (the month) can differ; the dictionary is case-blind.
            if (auto o = overrides.find(word); o != overrides.end()) {
                code = o->second;
            } else if (auto c = cmu.find(key); c != cmu.end()) {
                code = PhonesToCode(ParsePhones(c->second));
            } else if (auto joined = JoinedPhones(cmu, key); !joined.empty()) {
                code = PhonesToCode(ParsePhones(joined));
            } else {
                fail(src, n, "no pronunciation: " + word);
                continue;
            }
            const std::string gbk = wl::Utf8ToGbk(meaning);
            if (!IsGbk(gbk) || wl::GbkToUtf8(gbk) != meaning)
                fail(src, n, "meaning not representable in GBK: " + word);
            out += word + "[" + code + "]" + gbk + "\r\n";
        }
        if (errors != errorsBefore) continue;  // a faulty book is not written
        const fs::path target = outDir / (src.stem().string() + ".dst");
        const fs::path temp = outDir / (src.stem().string() + ".dst.tmp");
        {
            std::ofstream f(temp, std::ios::binary | std::ios::trunc);
            f.write(out.data(), static_cast<std::streamsize>(out.size()));
            if (!f) throw std::runtime_error("cannot write " + temp.string());
        }
        fs::rename(temp, target);
    }
    return errors ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bookgen SOURCE_DIR OUTPUT_DIR\n";
        return 2;
    }
    try {
        return Run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "bookgen: " << e.what() << "\n";
        return 1;
    }
}
