/*
 * Converts a UTF-8 text word list into the book's GBK lines of the form word[code]meaning CR LF.
 * ImportTextList drops a byte order mark, checks the UTF-8 and reads Anki's "#key:value" lines. It
 * then picks the separator and takes the column layout from a #columns line, a header row or the
 * field positions. RecordReader splits the records and EntryLine turns each one into a line, with
 * used and skipped records counted. ImportTextListFile adds file reading, error prefixes and an
 * atomic write; ImportSummary renders the counts; HtmlToText and CleanField strip HTML fields to
 * plain text.
 */
#include "wordbook/TextListImport.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "base/AtomicFile.h"
#include "base/ByteString.h"
#include "base/FileName.h"
#include "base/Gbk.h"
#include "base/Utf8.h"
#include "wordbook/Phonetic.h"
#include "wordbook/TextEncoding.h"

namespace wl {

namespace {

// ---------------------------------------------------------------- HTML

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The character an entity body (between "&" and ";") stands for.
std::optional<char32_t> EntityValue(std::string_view body) {
    // The nbsp entity becomes a plain space, so CleanField can merge it with the blanks around it.
    static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
        {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U' '},
    };
    for (const auto& [name, value] : kNamed)
        if (body == name) return value;
    // A numeric entity needs "#" and at least one more character; "#x" alone then fails on
    // digits.empty().
    if (body.size() < 2 || body[0] != '#') return std::nullopt;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    std::uint32_t v = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
    // The digits must be consumed to the end, so "#12a" is rejected. For "#x41", hex is set, the
    // digits are "41" and the value is 0x41.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    // Zero, values above U+10FFFF and surrogates are refused, so AppendUtf8 only gets valid code
    // points.
    if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(v);
}

bool IsBreakingTag(std::string_view name) {
    // These are tags whose display breaks the text, so "a<br>b" becomes "a b" and not "ab".
    static constexpr std::string_view kBreaking[] = {"br", "div", "p",  "li",   "tr", "td",
                                                     "ul", "ol",  "hr", "h1",   "h2", "h3",
                                                     "h4", "h5",  "h6", "table"};
    return std::find(std::begin(kBreaking), std::end(kBreaking), name) != std::end(kBreaking);
}

void AppendBlank(std::string& out) {
    // No blank is added at the start or after another blank, so consecutive breaking tags leave a
    // single space.
    if (!out.empty() && out.back() != ' ') out += ' ';
}

// ---------------------------------------------------------------- records

struct Record {
    std::int64_t line = 0;  // the physical line it starts on, from 1
    std::vector<std::string> fields;
    bool broken = false;  // an unclosed quote
};

// Reads records of fields split by sep, quoted as in RFC 4180.
class RecordReader {
  public:
    // firstLine is the physical line number of text's first byte, so reported lines count the
    // directive lines too.
    RecordReader(std::string_view text, char sep, std::int64_t firstLine)
        : text_(text), sep_(sep), line_(firstLine) {}

    bool Next(Record& r) {
        // A final LF leaves pos_ at the end, so it adds no empty record; "a\n\n" still yields an
        // empty record for its second line.
        if (pos_ >= text_.size()) return false;
        r = Record{};
        r.line = line_;
        const std::size_t start = pos_;
        std::string field;
        for (;;) {
            // A quote is special only at the start of a field. Text after a closing quote is
            // appended by the loop below, so "ab"c gives abc.
            if (pos_ < text_.size() && text_[pos_] == '"') {
                if (!ReadQuoted(field)) {
                    // Unclosed: this line alone is given up, reading goes on
                    // with the next one.
                    pos_ = start;
                    // Closed quoted fields earlier in this record may have advanced line_ over
                    // their line breaks; this restores it to the record's first line.
                    line_ = r.line;
                    SkipLine();
                    r.fields.clear();
                    r.broken = true;
                    return true;
                }
            }
            // A separator or LF inside quotes has already been consumed, so this stops only at
            // real field ends.
            while (pos_ < text_.size() && text_[pos_] != sep_ && text_[pos_] != '\n')
                field += text_[pos_++];
            if (pos_ < text_.size() && text_[pos_] == sep_) {
                ++pos_;
                r.fields.push_back(std::move(field));
                field.clear();
                continue;
            }
            // Only the last field loses the CR of a CR LF; a CR in any other field is later
            // blanked by CleanField.
            if (!field.empty() && field.back() == '\r') field.pop_back();
            r.fields.push_back(std::move(field));
            if (pos_ < text_.size()) {
                ++pos_;  // the line break
                ++line_;
            }
            return true;
        }
    }

  private:
    // At an opening quote: appends the quoted text; false when it is not closed.
    bool ReadQuoted(std::string& field) {
        // The count of LFs inside the quotes keeps line_ in step with physical lines once the
        // quote closes.
        std::size_t i = pos_ + 1;
        std::int64_t breaks = 0;
        std::string text;
        while (i < text_.size()) {
            const char c = text_[i];
            if (c == '"') {
                // A doubled quote is one literal quote: "a""b" reads as a"b.
                if (i + 1 < text_.size() && text_[i + 1] == '"') {
                    text += '"';
                    i += 2;
                    continue;
                }
                field += text;
                pos_ = i + 1;
                line_ += breaks;
                return true;
            }
            if (c == '\n') ++breaks;
            text += c;
            ++i;
        }
        // pos_ and line_ stay unchanged, so the caller can back up to the record's start.
        return false;
    }

    void SkipLine() {
        const std::size_t lf = text_.find('\n', pos_);
        pos_ = lf == std::string_view::npos ? text_.size() : lf + 1;
        ++line_;
    }

    std::string_view text_;
    char sep_;
    std::size_t pos_ = 0;
    std::int64_t line_;
};

// ---------------------------------------------------------------- columns

enum class Role { None, Word, Phonetic, Meaning };

Role RoleOfName(std::string_view name) {
    static constexpr std::string_view kWord[] = {"word",    "words",      "front",      "term",
                                                 "english", "expression", "vocabulary", "单词",
                                                 "英文",    "词汇",       "生词"};
    static constexpr std::string_view kPhonetic[] = {"phonetic",      "phonetics", "ipa",
                                                     "pronunciation", "音标",      "发音"};
    static constexpr std::string_view kMeaning[] = {
        "meaning", "meanings", "back", "definition", "definitions", "translation", "chinese",
        "释义",    "中文",     "词义", "解释",       "意思",        "含义"};
    // Names are trimmed and ASCII-lowercased before matching; the Chinese names compare as plain
    // bytes.
    const std::string n = AsciiLower(TrimView(name));
    auto in = [&n](const auto& list) {
        return std::find(std::begin(list), std::end(list), n) != std::end(list);
    };
    if (in(kWord)) return Role::Word;
    if (in(kPhonetic)) return Role::Phonetic;
    if (in(kMeaning)) return Role::Meaning;
    return Role::None;
}

// Columns by index; -1: none.
struct Layout {
    int word = -1;
    int phonetic = -1;
    int meaning = -1;
};

// The layout names give, or nothing when they name no column we take.
std::optional<Layout> LayoutFromNames(const std::vector<std::string>& names,
                                      const std::set<int>& skip) {
    Layout l;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // Columns that Anki's header marks as note type, deck, guid or tags never take a role.
        if (skip.count(i) != 0) continue;
        int* slot = nullptr;
        switch (RoleOfName(names[static_cast<std::size_t>(i)])) {
            case Role::Word:
                slot = &l.word;
                break;
            case Role::Phonetic:
                slot = &l.phonetic;
                break;
            case Role::Meaning:
                slot = &l.meaning;
                break;
            case Role::None:
                break;
        }
        // The first column with a role keeps it: in "word, Word, meaning" the word is column 0.
        if (slot != nullptr && *slot < 0) *slot = i;
    }
    // When no name is recognised, the caller keeps to the positional layout.
    if (l.word < 0 && l.phonetic < 0 && l.meaning < 0) return std::nullopt;
    // An unnamed word or meaning is the first column not taken otherwise.
    for (int* slot : {&l.word, &l.meaning}) {
        for (int i = 0; *slot < 0 && i < static_cast<int>(names.size()); ++i) {
            if (skip.count(i) == 0 && i != l.word && i != l.phonetic && i != l.meaning) *slot = i;
        }
    }
    // Word and meaning are required; the phonetic is optional.
    if (l.word < 0 || l.meaning < 0) return std::nullopt;
    return l;
}

// ---------------------------------------------------------------- Anki's header lines

struct Directives {
    // Left empty when there is no separator line, or when its value is not understood; the
    // separator is then detected from the first data line.
    std::optional<char> separator;
    // When absent, ImportOptions::html applies.
    std::optional<bool> html;
    std::optional<std::string> columns;  // raw, split once the separator is known
    std::set<int> skip;                  // columns holding note type, deck, guid, tags
};

// Names match in any case, and any single character stands for itself.
std::optional<char> SeparatorNamed(std::string_view v) {
    const std::string s = AsciiLower(v);
    if (s == "tab") return '\t';
    if (s == "comma") return ',';
    if (s == "semicolon") return ';';
    if (s == "pipe") return '|';
    if (s == "space") return ' ';
    if (v.size() == 1) return v[0];
    return std::nullopt;
}

// Reads the "#key:value" lines at the top; returns the offset of the first
// other line and counts the lines read.
std::size_t ReadDirectives(std::string_view text, Directives& d, std::int64_t& lines) {
    std::size_t pos = 0;
    // Only lines that start with "#" at the very top count; the first other line ends the scan.
    while (pos < text.size() && text[pos] == '#') {
        const std::size_t lf = text.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t colon = line.find(':');
        // A "#" line without a colon is data, and pos stays at its start.
        if (colon == std::string_view::npos) break;
        // "#Separator: Comma" gives the key "separator" and the trimmed value "Comma", which
        // becomes ','.
        const std::string key = AsciiLower(TrimView(line.substr(1, colon - 1)));
        const std::string_view value = line.substr(colon + 1);
        const std::string_view trimmed = TrimView(value);
        if (key == "separator") {
            d.separator = SeparatorNamed(trimmed);
        } else if (key == "html") {
            d.html = AsciiLower(trimmed) == "true";
        } else if (key == "columns") {
            // The value is not trimmed, so a leading or trailing separator still yields its empty
            // column name and the indexes line up with the data fields.
            d.columns = std::string(value);
        } else if (key == "notetype column" || key == "deck column" || key == "guid column" ||
                   key == "tags column") {
            int n = 0;
            const auto [p, ec] =
                std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), n);
            // Header column numbers start at 1 and are stored from 0, so "#tags column:3" skips
            // index 2. Non-numbers and values below 1 are ignored.
            if (ec == std::errc() && n >= 1) d.skip.insert(n - 1);
        } else if (key != "tags" && key != "deck" && key != "notetype") {
            break;  // not one of Anki's lines: data
        }
        pos = lf == std::string_view::npos ? text.size() : lf + 1;
        ++lines;
    }
    return pos;
}

// Empty parts are kept: "a,,b" gives a, an empty part and b, and an empty string gives one empty
// part.
std::vector<std::string> SplitOn(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find(sep, from);
        parts.emplace_back(s.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return parts;
}

// ---------------------------------------------------------------- one field

std::string CleanField(std::string_view raw, bool html) {
    // HTML is decoded first, so an entity such as &#10; still has its line break blanked below.
    std::string s = html ? HtmlToText(raw) : std::string(raw);
    // A line break or end-of-file byte would break the book's line.
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\x1A' || c == '\0') c = ' ';
    if (html) {
        // As HTML shows it: a run of blanks is one.
        std::string collapsed;
        for (char c : s) {
            // Only in HTML mode does a tab count as a blank; plain fields keep their tabs.
            if (c == '\t') c = ' ';
            if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed += c;
        }
        s = std::move(collapsed);
    }
    return Trim(s);
}

std::string_view WithoutEnclosing(std::string_view p) {
    // One enclosing pair of slashes or brackets is dropped: "/abc/" gives "abc". A single "/" is
    // kept.
    if (p.size() >= 2 &&
        ((p.front() == '/' && p.back() == '/') || (p.front() == '[' && p.back() == ']')))
        return TrimView(p.substr(1, p.size() - 2));
    return p;
}

bool HasBracket(std::string_view gbk) {
    // Brackets delimit the phonetic in a book line, so a word holding either could not be split
    // back.
    return gbk.find('[') != std::string_view::npos || gbk.find(']') != std::string_view::npos;
}

// The book line for one record, or nothing when it cannot be used.
std::optional<std::string> EntryLine(const Record& r, const Layout& l, bool html) {
    auto field = [&r](int i) -> std::optional<std::string_view> {
        // A record shorter than the layout has no such field, and the record is skipped.
        if (i < 0 || static_cast<std::size_t>(i) >= r.fields.size()) return std::nullopt;
        return r.fields[static_cast<std::size_t>(i)];
    };
    const auto word = field(l.word);
    const auto meaning = field(l.meaning);
    if (!word || !meaning) return std::nullopt;
    const std::string wordGbk = Utf8ToGbk(CleanField(*word, html));
    // An empty word, including one left empty by cleaning, skips the record.
    if (wordGbk.empty() || HasBracket(wordGbk)) return std::nullopt;
    std::string code;
    if (const auto phonetic = field(l.phonetic)) {
        const std::string p = CleanField(*phonetic, html);
        const std::string_view bare = WithoutEnclosing(p);
        // IPA that the code can express is stored as code (ʃ becomes 6); any other text is stored
        // as GBK as written.
        if (const auto c = IpaToPhoneticCode(bare))
            code = *c;
        else
            code = Utf8ToGbk(bare);
        // A "]" would end the phonetic early, so such a record is skipped; "[" is allowed.
        if (code.find(']') != std::string::npos) return std::nullopt;
    }
    // Without a phonetic column the code is empty, which gives word[]meaning; the meaning may be
    // empty.
    return wordGbk + "[" + code + "]" + Utf8ToGbk(CleanField(*meaning, html)) + "\r\n";
}

// A header row needs a word name plus a phonetic or meaning name, so a data row that merely holds
// "word" is not taken as a header.
bool IsHeader(const std::vector<std::string>& fields) {
    bool word = false;
    bool other = false;
    for (const std::string& f : fields) {
        const Role role = RoleOfName(f);
        word = word || role == Role::Word;
        other = other || role == Role::Phonetic || role == Role::Meaning;
    }
    return word && other;
}

bool IsBlank(const Record& r) {
    // Only a line with no separator and nothing but blanks is blank; a line of separators alone
    // has several fields and is counted as skipped.
    return !r.broken && r.fields.size() == 1 && TrimView(r.fields[0]).empty();
}

}  // namespace

std::string HtmlToText(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        // A "<" starts a tag only before a letter, "/" or "!", so "a < b" is kept. With no ">"
        // after it, the "<" stays as text.
        if (c == '<' && i + 1 < html.size() &&
            (IsAsciiLetter(html[i + 1]) || html[i + 1] == '/' || html[i + 1] == '!')) {
            const std::size_t close = html.find('>', i);
            if (close != std::string_view::npos) {
                std::size_t n = i + 1;
                if (html[n] == '/') ++n;
                std::size_t e = n;
                while (e < close && IsAsciiLetter(html[e])) ++e;
                while (e < close && html[e] >= '0' && html[e] <= '9') ++e;
                if (IsBreakingTag(AsciiLower(html.substr(n, e - n)))) AppendBlank(out);
                i = close + 1;
                continue;
            }
        } else if (c == '[' && html.substr(i, 7) == "[sound:") {
            // Anki's [sound:...] references are removed up to the next "]".
            const std::size_t close = html.find(']', i);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        } else if (c == '&') {
            const std::size_t semi = html.find(';', i);
            // An entity is decoded only when its ";" is at most 10 bytes on. Otherwise the "&" is
            // copied and scanning goes on.
            if (semi != std::string_view::npos && semi - i <= 10) {
                if (const auto v = EntityValue(html.substr(i + 1, semi - i - 1))) {
                    AppendUtf8(out, *v);
                    i = semi + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

ImportResult ImportTextList(std::string_view bytes, const ImportOptions& options) {
    // The mark is dropped before the checks, so a directive "#" at offset 0 is still found.
    if (StartsWithUtf8Bom(bytes)) bytes.remove_prefix(kUtf8Bom.size());
    if (!IsWellFormedUtf8(bytes)) throw WordListFormatError("the word list is not UTF-8 text");

    Directives d;
    std::int64_t directiveLines = 0;
    const std::string_view text = bytes.substr(ReadDirectives(bytes, d, directiveLines));
    // A #html line overrides the option.
    const bool html = d.html.value_or(options.html);
    char sep = '\t';
    if (d.separator) {
        sep = *d.separator;
    } else {
        // Without a separator line, tab is used unless the first line after the directives, header
        // row included, has a comma and no tab: "apple,x" gives ','.
        const std::string_view first = text.substr(0, text.find('\n'));
        if (first.find('\t') == std::string_view::npos && first.find(',') != std::string_view::npos)
            sep = ',';
    }

    std::optional<Layout> named;
    // Names from #columns count only in Auto mode.
    if (options.columns == ImportColumns::Auto && d.columns)
        named = LayoutFromNames(SplitOn(*d.columns, sep), d.skip);

    ImportResult result;
    RecordReader reader(text, sep, directiveLines + 1);
    Record r;
    bool first = true;
    while (reader.Next(r)) {
        // Blank lines are neither counted nor reported.
        if (IsBlank(r)) continue;
        // Only the first non-blank record can be a header, and only without #columns. When its
        // names give no layout, it is read as data.
        if (first) {
            first = false;
            // A header row: it names the word column and one more.
            if (options.columns == ImportColumns::Auto && !d.columns && !r.broken &&
                IsHeader(r.fields)) {
                named = LayoutFromNames(r.fields, d.skip);
                if (named) continue;
            }
        }
        std::optional<std::string> line;
        if (!r.broken) {
            Layout l;
            if (named) {
                l = *named;
            } else {
                // The positional layout is worked out from each record's own fields minus the
                // skipped columns. In Auto mode, "a\tb\tc" gives word 0, phonetic 1 and meaning 2,
                // while "a\tb" gives word 0 and meaning 1.
                std::vector<int> data;  // the columns that count
                for (int i = 0; i < static_cast<int>(r.fields.size()); ++i)
                    if (d.skip.count(i) == 0) data.push_back(i);
                const std::size_t n = data.size();
                const bool three = options.columns == ImportColumns::WordPhoneticMeaning ||
                                   (options.columns == ImportColumns::Auto && n >= 3);
                // Too few fields leave every index at -1, so EntryLine returns nothing and the
                // record is skipped.
                if (three && n >= 3) {
                    l = Layout{data[0], data[1], data[2]};
                } else if (!three && n >= 2) {
                    l = Layout{data[0], -1, data[1]};
                }
            }
            // A record with an unclosed quote gets no line and is counted as skipped.
            line = EntryLine(r, l, html);
        }
        if (line) {
            result.book += *line;
            ++result.entries;
        } else {
            ++result.skipped;
            // Only the first kListedSkips line numbers are kept, while skipped counts every one.
            if (result.skippedLines.size() < ImportResult::kListedSkips)
                result.skippedLines.push_back(r.line);
        }
    }
    return result;
}

ImportResult ImportTextListFile(const std::string& inputPath, const std::string& outputPath,
                                const ImportOptions& options) {
    ImportResult result;
    // Only format errors gain the file name; errors from ReadFile pass through as they are.
    try {
        result = ImportTextList(ReadFile(inputPath), options);
    } catch (const WordListFormatError& e) {
        throw WordListFormatError("\"" + FileNameToUtf8(inputPath) + "\": " + e.what());
    }
    // With no usable entry nothing is written, and the output file is left as it was.
    if (result.entries == 0)
        throw WordListFormatError("\"" + FileNameToUtf8(inputPath) +
                                  "\": no line is a usable entry (" + ImportSummary(result) + ")");
    WriteFileAtomically(outputPath, result.book);
    return result;
}

std::string ImportSummary(const ImportResult& result) {
    std::string s = std::to_string(result.entries) + (result.entries == 1 ? " entry" : " entries");
    s += ", " + std::to_string(result.skipped) + (result.skipped == 1 ? " line" : " lines") +
         " skipped";
    if (!result.skippedLines.empty()) {
        s += result.skippedLines.size() == 1 ? " (line " : " (lines ";
        for (std::size_t i = 0; i < result.skippedLines.size(); ++i) {
            if (i > 0) s += ", ";
            s += std::to_string(result.skippedLines[i]);
        }
        // The ", ..." marks more skipped lines than are listed.
        if (static_cast<std::int64_t>(result.skippedLines.size()) < result.skipped) s += ", ...";
        s += ")";
    }
    return s;
}

}  // namespace wl
