/*
 * Turns word-book lines into the capture dictionary's two files. AddLine filters entries and drops
 * case-insensitive duplicates, and splits each meaning into up to two part-of-speech groups with
 * ParseCaptureMeaning. Build then lays the entries out sorted by lower-cased word: english.dat
 * gets one fixed-size record per entry, whose meaningOffset points at that entry's text in
 * chinese.dat, and each text there ends in "#". Because duplicates are rejected as they arrive,
 * the first book to add a word keeps it.
 */
#include "CaptureDictBuilder.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/AtomicFile.h"
#include "base/ByteString.h"
#include "base/Errors.h"
#include "base/FileName.h"
#include "base/GbkCut.h"
#include "base/LineReader.h"
#include "capture/CaptureDict.h"
#include "wordbook/WordStore.h"

namespace wl {

namespace {

struct Label {
    std::string_view text;
    std::uint8_t code;
};

// Both "adj. " and "a. " give 'a'; "adj. " does not begin with "a. ", so the two can never match
// the same text.
constexpr Label kLabels[] = {
    {"adj. ", 'a'},  {"a. ", 'a'},   {"adv. ", 'd'}, {"prep. ", 'j'},
    {"conj. ", 'c'}, {"art. ", 'g'}, {"n. ", 'n'},   {"v. ", 'v'},
};

// The label that starts text at pos, if any.
const Label* LabelAt(std::string_view text, std::size_t pos) {
    for (const auto& l : kLabels)
        if (text.substr(pos, l.text.size()) == l.text) return &l;
    return nullptr;
}

bool IsSeparator(std::string_view ch) {
    return ch == " " || ch == ";" || ch == "," || ch == "\xA3\xBB" /* ； */ ||
           ch == "\xA3\xAC" /* ， */ || ch == "\xA1\xA3" /* 。 */;
}

// "#" ends a text and "$" separates groups in chinese.dat: inside a text
// they become their full-width forms.
std::string Escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // '#' and '$' lie below 0x40, so they never occur as a GBK trail byte, and replacing them byte
    // by byte cannot cut a character.
    for (const char c : s) {
        if (c == '#')
            out += "\xA3\xA3";  // ＃
        else if (c == '$')
            out += "\xA1\xE7";  // ＄
        else
            out += c;
    }
    return out;
}

}  // namespace

CaptureMeaning ParseCaptureMeaning(std::string_view meaning) {
    CaptureMeaning m;
    const Label* first = LabelAt(meaning, 0);
    // Without a leading label, both part-of-speech codes stay 0 and the whole meaning becomes one
    // group.
    if (first == nullptr) {
        m.text = Escape(meaning);
        return m;
    }
    m.firstPartOfSpeech = first->code;
    const std::size_t start = first->text.size();
    std::size_t prev = 0;  // start of the character before i
    // Steps by whole GBK characters, so a label is only looked for at a character start and never
    // inside a two-byte character.
    for (std::size_t i = start; i < meaning.size(); i += GbkCharLength(meaning, i)) {
        if (i > start) {
            const Label* second = LabelAt(meaning, i);
            // A second label counts only right after a separator character, and that separator
            // stays at the end of the first group: "n. 书；v. 预订" gives codes 'n' and 'v' and text
            // "书；$预订".
            if (second != nullptr && IsSeparator(meaning.substr(prev, i - prev))) {
                m.secondPartOfSpeech = second->code;
                m.text = Escape(meaning.substr(start, i - start)) + "$" +
                         Escape(meaning.substr(i + second->text.size()));
                return m;
            }
        }
        prev = i;
    }
    m.text = Escape(meaning.substr(start));
    return m;
}

bool CaptureDictBuilder::AddLine(std::string_view line) {
    const Entry e = SplitEntry(line);
    if (e.word.empty() || e.word.size() > kMaxWord) return false;
    if (e.word.find('\0') != std::string::npos) return false;  // the field's padding byte
    const auto c = static_cast<unsigned char>(e.word[0]);
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    std::string folded = AsciiLower(e.word);
    // seen_ stays sorted, so one binary search both finds a duplicate and gives the insertion
    // point; "Apple" after "apple" is rejected.
    const auto it = std::lower_bound(seen_.begin(), seen_.end(), folded);
    if (it != seen_.end() && *it == folded) return false;
    seen_.insert(it, folded);
    entries_.push_back(Item{e.word, std::move(folded), ParseCaptureMeaning(e.meaning)});
    return true;
}

void CaptureDictBuilder::AddBook(const std::string& path) {
    LineReader reader(path);
    if (!reader.IsOpen()) throw IoError(FileNameToUtf8(path) + ": cannot open");
    std::string line;
    while (reader.ReadLine(line)) AddLine(line);
}

void CaptureDictBuilder::Build(std::string& english, std::string& chinese) const {
    std::vector<const Item*> order;
    order.reserve(entries_.size());
    for (const auto& e : entries_) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(),
                     [](const Item* a, const Item* b) { return a->folded < b->folded; });

    // english is sized up front, and each record is encoded in place at i * kRecordSize.
    english.assign(order.size() * CaptureEntry::kRecordSize, '\0');
    chinese.clear();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Item& item = *order[i];
        // Checked before the offset is taken, so every stored meaningOffset fits an int32.
        if (chinese.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::length_error("chinese.dat would exceed 2 GiB");
        CaptureEntry entry;
        std::copy(item.word.begin(), item.word.end(), entry.word.begin());
        entry.firstPartOfSpeech = item.meaning.firstPartOfSpeech;
        entry.secondPartOfSpeech = item.meaning.secondPartOfSpeech;
        entry.meaningOffset = static_cast<std::int32_t>(chinese.size());
        entry.Encode(reinterpret_cast<unsigned char*>(english.data()) +
                     i * CaptureEntry::kRecordSize);
        // The first byte of a text is always read as text, so an empty text
        // is stored as one blank rather than as a bare "#".
        chinese += item.meaning.text.empty() ? std::string(" ") : item.meaning.text;
        chinese += '#';
    }
}

void CaptureDictBuilder::Write(const std::string& outDir) const {
    std::string english, chinese;
    Build(english, chinese);
    WriteFileAtomically(outDir + "/chinese.dat", chinese);
    WriteFileAtomically(outDir + "/english.dat", english);
}

}  // namespace wl
