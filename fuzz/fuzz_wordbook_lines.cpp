// Line reading, the word book line split, LoadBook and SearchBooks.
//
// The buffered file reader (line by line and block by block), LoadBook and
// both search paths (block scan and line by line) must agree with a plain
// reading of the same bytes: SplitLines, then SplitEntry/DecodePhonetic per line,
// and the search's hit test written out as the rule states it. A book that
// starts with a UTF-8 byte order mark is read as UTF-8 and held as GB18030:
// LoadBook and the search see the lines of its GB18030 form.
//
// Input: a mode byte, a selector byte, then the book's bytes. Mode bits 0 to
// 3 all set put a filler in front of the bytes so that they straddle the
// reader's first buffer refill (bit 4: the filler is one line without a
// break, so the buffer has to grow; bits 5-7: where the bytes start relative
// to the refill). The filler makes a run slow, hence the four bits. The
// selector picks the search texts and the search path.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "base/ByteString.h"
#include "base/Gbk.h"
#include "base/LineReader.h"
#include "wordbook/WordStore.h"

namespace {

// The reader's first read is this long; bytes around it exercise the refill.
constexpr std::size_t kFirstRead = 256 * 1024;

std::string Filler(std::uint8_t mode) {
    const std::size_t size = kFirstRead - 1 - (mode >> 5);
    if (mode & 16) return std::string(size, 'b');
    std::string out;
    out.reserve(size);
    while (out.size() + 100 <= size) out.append(std::string(98, 'a') + "\r\n");
    out.append(size - out.size(), 'c');
    return out;
}

// The bytes as the reader delivers them in blocks: cut at the first 0x1A,
// CRs that are not followed by LF removed.
std::string Normalized(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != '\r' || (i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            out.push_back(bytes[i]);
    return out;
}

// The lines LoadBook and the search see in a book of these bytes.
wl::StringList BookLines(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom)
        return wl::SplitLines(wl::Utf8ToGbk(bytes.substr(kBom.size())));
    return wl::SplitLines(bytes);
}

struct Row {
    std::int32_t number;
    std::string word, phonetic, meaning, book;
    bool operator==(const Row&) const = default;
};

class Sink : public wl::SearchSink {
  public:
    void AddRow(const wl::SearchHit& h) override {
        rows.push_back({h.number, h.word, h.phonetic, h.meaning, h.book});
    }
    void SetStatus(const std::string& text) override { status = text; }
    std::vector<Row> rows;
    std::string status = "unset";
};

// The search rule over one book's lines.
void ReferenceSearch(const wl::StringList& lines, const std::string& book, const std::string& text,
                     bool exact, std::vector<Row>& rows) {
    for (const std::string& raw : lines) {
        const std::string line = wl::Trim(raw);
        bool hit;
        if (exact) {
            const std::int64_t p1 = wl::Pos("[", line);
            hit = wl::Sub(line, 1, p1 - 1) == text;
        } else {
            hit = wl::Pos(text, line) > 0;
        }
        if (!hit) continue;
        const wl::Entry e = wl::SplitEntry(line);
        rows.push_back({static_cast<std::int32_t>(rows.size() + 1), e.word,
                        wl::DecodePhonetic(e.code), e.meaning, book});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t mode = data[0];
    const std::uint8_t sel = data[1];
    const std::string_view payload = fuzz::AsView(data + 2, size - 2);
    const std::string bytes =
        (mode & 15) == 15 ? Filler(mode) + std::string(payload) : std::string(payload);
    const wl::StringList lines = wl::SplitLines(bytes);

    // The split of every line: parts are trimmed pieces of the line.
    for (const std::string& l : lines) {
        const wl::Entry e = wl::SplitEntry(l);
        for (const std::string* part : {&e.word, &e.code, &e.meaning}) {
            fuzz::Check(wl::Trim(*part) == *part);
            fuzz::Check(l.find(*part) != std::string::npos);
        }
        fuzz::Check(wl::DecodePhonetic(e.code).size() == e.code.size());
    }

    fuzz::TempDir dir;
    dir.Write("a.dst", bytes);
    dir.Write("b.dst", payload);
    const std::string path = dir.Path() + "/a.dst";

    {  // Line by line.
        wl::LineReader reader(path);
        fuzz::Check(reader.IsOpen());
        std::string line;
        std::size_t i = 0;
        while (reader.ReadLine(line)) {
            fuzz::Check(i < lines.size() && lines[i] == line);
            ++i;
        }
        fuzz::Check(i == lines.size());
    }
    {  // Block by block: whole lines, together the normalized bytes.
        wl::LineReader reader(path);
        std::string all;
        std::string_view block;
        const std::size_t maxBytes = 1 + sel % 64;
        while (reader.ReadBlock(block, maxBytes)) {
            fuzz::Check(!block.empty());
            const auto lf = block.find('\n');
            fuzz::Check(lf == std::string_view::npos || lf + 1 == block.size() ||
                        block.size() <= maxBytes);
            all.append(block);
        }
        fuzz::Check(all == Normalized(bytes));
    }

    wl::WordStore store(dir.Path());
    fuzz::Check(store.BookCount() == 2);
    const wl::StringList bookLines = BookLines(bytes);
    {  // LoadBook.
        wl::StringList words{"old"}, phonetics, meanings;
        store.LoadBook("a", words, phonetics, meanings);
        fuzz::Check(words.size() == bookLines.size() && phonetics.size() == bookLines.size() &&
                    meanings.size() == bookLines.size() && !store.IsBusy());
        for (std::size_t i = 0; i < bookLines.size(); ++i) {
            const wl::Entry e = wl::SplitEntry(bookLines[i]);
            fuzz::Check(words[i] == e.word && phonetics[i] == wl::DecodePhonetic(e.code) &&
                        meanings[i] == e.meaning);
        }
    }

    // Search texts: a word as it stands before "[" in some trimmed line (an
    // exact hit), and a few bytes of the input (a fuzzy one).
    const wl::StringList small = wl::SplitLines(payload);
    std::string exactText;
    if (!small.empty()) {
        const std::string t = wl::Trim(small[sel % small.size()]);
        exactText = wl::Sub(t, 1, wl::Pos("[", t) - 1);
    }
    const std::string fuzzyText(
        payload.substr(payload.empty() ? 0 : (sel * 7u) % payload.size(), 1 + sel % 5));
    for (const bool exact : {true, false}) {
        const std::string& text = exact ? exactText : fuzzyText;
        store.SetPump([] {}, (sel & 0x80) ? 0 : 10);
        Sink sink;
        store.SearchBooks(text, exact, sink);
        std::vector<Row> expected;
        ReferenceSearch(bookLines, "a", text, exact, expected);
        ReferenceSearch(BookLines(payload), "b", text, exact, expected);
        fuzz::Check(sink.rows == expected && !store.IsBusy());
        fuzz::Check(expected.empty() ? sink.status == "unset"
                                     : sink.status == "\xB5\xA5\xB4\xCA\xCA\xFD\xC1\xBF:" +
                                                          std::to_string(expected.size()));
    }
    return 0;
}
