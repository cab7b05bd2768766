#include "wordbook/WordStore.h"

#include <dirent.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>

#include "base/Errors.h"
#include "base/FileName.h"
#include "base/LineReader.h"
#include "base/MemSearch.h"
#include "wordbook/TextEncoding.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wl {

namespace {

struct EntryView {
    std::string_view word;
    std::string_view code;
    std::string_view meaning;
};

// Trim of the substring rule, inline for the load and search loops.
inline std::string_view TrimFast(std::string_view s) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && static_cast<unsigned char>(*b) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(e[-1]) <= 0x20) --e;
    return std::string_view(b, static_cast<std::size_t>(e - b));
}

// sub(s, start, count) of the substring rule, as a view.
inline std::string_view SubView(std::string_view s, std::int64_t start, std::int64_t count) {
    if (start < 1) start = 1;
    const auto len = static_cast<std::int64_t>(s.size());
    if (start > len || count <= 0) return {};
    const std::int64_t n = std::min(count, len - start + 1);
    return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n));
}

inline EntryView SplitEntryView(std::string_view line) {
    const auto b = line.find('[');
    const auto c = line.find(']');
    const std::int64_t p1 = b == std::string_view::npos ? 0 : static_cast<std::int64_t>(b) + 1;
    const std::int64_t p2 = c == std::string_view::npos ? 0 : static_cast<std::int64_t>(c) + 1;
    const auto len = static_cast<std::int64_t>(line.size());
    EntryView e;
    e.word = TrimFast(SubView(line, 1, p1 - 1));
    e.code = TrimFast(SubView(line, p1 + 1, p2 - p1 - 1));
    e.meaning = TrimFast(SubView(line, p2 + 1, len - p2));
    return e;
}

// The line at p in a run of whole lines ending at end (lone CRs already
// removed, as LineReader::ReadBlock gives them), without its break; p moves
// to the start of the next line.
inline std::string_view NextLine(const char*& p, const char* end) {
    const char* const start = p;
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    if (!lf) {
        p = end;
        return std::string_view(start, static_cast<std::size_t>(end - start));
    }
    const char* le = static_cast<const char*>(lf);
    p = le + 1;
    if (le > start && le[-1] == '\r') --le;
    return std::string_view(start, static_cast<std::size_t>(le - start));
}

// The digit code's byte table: 0,2..9 -> R,E,Q,W,T,F,V,B,A, every other
// byte to itself.
struct PhoneticDecodeTable {
    char map[256];
    constexpr PhoneticDecodeTable() : map() {
        for (int i = 0; i < 256; ++i) map[i] = static_cast<char>(i);
        const char* from = "023456789";
        const char* to = "REQWTFVBA";
        for (int i = 0; from[i]; ++i) map[static_cast<unsigned char>(from[i])] = to[i];
    }
};
constexpr PhoneticDecodeTable kPhoneticDecode;

inline char DecodePhoneticByte(char c) {
    return kPhoneticDecode.map[static_cast<unsigned char>(c)];
}

// The first occurrence of needle (not empty) in [p, end), or nullptr. Tests
// the needle's first and last byte 16 positions at a time and compares the
// rest only where both fit.
const char* FindNeedle(const char* p, const char* end, std::string_view needle) {
    const std::size_t n = needle.size();
    const auto len = static_cast<std::size_t>(end - p);
    if (n > len) return nullptr;
    if (n == 1) return static_cast<const char*>(std::memchr(p, needle[0], len));
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[n - 1]);
    for (; i + n - 1 + 16 <= len; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + n - 1));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (mask != 0) {
            const auto bit = static_cast<std::size_t>(__builtin_ctz(mask));
            if (std::memcmp(p + i + bit + 1, needle.data() + 1, n - 2) == 0) return p + i + bit;
            mask &= mask - 1;
        }
    }
#endif
    return FindBytes(p + i, len - i, needle.data(), n);
}

// Asks for huge pages behind the reserved storage of a big list. A list
// element is touched once per line; with small pages that means one page
// fault per 128 elements, which dominates loading a big book. Only the 2 MB
// pages that lie wholly inside the list's own storage are advised, and only
// those the load writes to are ever backed by memory.
void AdviseHugePages(const StringList& list) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(list.data());
    const std::uintptr_t end = begin + list.capacity() * sizeof(std::string);
    const std::uintptr_t from = (begin + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t to = end & ~(kHuge - 1);
    // A hint: when it is refused the load just runs on small pages.
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)list;
#endif
}

bool EndsWithDst(const std::string& name) {
    if (name.size() < 4) return false;
    return AsciiLower(std::string_view(name).substr(name.size() - 4)) == ".dst";
}

bool LessFolded(const std::string& a, const std::string& b) {
    return AsciiLower(a) < AsciiLower(b);
}

std::string CurrentDirectory() {
    std::string buf(4096, '\0');
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
    buf.resize(std::strlen(buf.c_str()));
    return buf;
}

// Sorted by name without regard to ASCII case; ties keep byte order.
void SortBookFiles(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end());
    std::stable_sort(names.begin(), names.end(), LessFolded);
}

// The regular "*.dst" files of folder (not hidden), sorted (SortBookFiles).
// Throws IoError.
std::vector<std::string> ListDstFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        throw IoError("Cannot list the folder \"" + FileNameToUtf8(folder) +
                      "\": " + std::strerror(errno));
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* d = ::readdir(dir)) {
        std::string name(d->d_name);
        if (name.empty() || name[0] == '.' || !EndsWithDst(name)) continue;
        struct stat st {};
        const std::string full = folder + "/" + name;
        if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        names.push_back(std::move(name));
    }
    ::closedir(dir);
    SortBookFiles(names);
    return names;
}

// The file of book name in folder: the exact name when it exists, else the
// first in sorted order whose name matches without regard to ASCII case;
// empty when there is none.
std::string FindBookFile(const std::string& folder, const std::string& name) {
    const std::string exact = folder + "/" + name + ".dst";
    struct stat st {};
    if (::stat(exact.c_str(), &st) == 0) return exact;
    if (name.find('/') != std::string::npos) return {};
    const std::string wanted = AsciiLower(name + ".dst");
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return {};
    std::vector<std::string> matches;
    while (const dirent* d = ::readdir(dir)) {
        if (AsciiLower(d->d_name) == wanted) matches.emplace_back(d->d_name);
    }
    ::closedir(dir);
    if (matches.empty()) return {};
    std::sort(matches.begin(), matches.end());
    return folder + "/" + matches.front();
}

}  // namespace

Entry SplitEntry(std::string_view line) {
    const EntryView v = SplitEntryView(line);
    return Entry{std::string(v.word), std::string(v.code), std::string(v.meaning)};
}

std::string DecodePhonetic(std::string_view code) {
    std::string out(code);
    for (char& c : out) c = DecodePhoneticByte(c);
    return out;
}

WordStore::WordStore(const std::string& path) : WordStore(path, std::string()) {}

WordStore::WordStore(const std::string& path, const std::string& ownPath) {
    if (TrimView(path).empty())
        folder_ = CurrentDirectory() + "/data";
    else
        folder_ = path;
    if (ownPath != folder_) ownFolder_ = ownPath;
    ListBooks();
    busy_ = false;
}

void WordStore::ListBooks() {
    bookNames_.clear();
    std::vector<std::string> files = ListDstFiles(folder_);
    if (!ownFolder_.empty()) {
        struct stat st {};
        if (::stat(ownFolder_.c_str(), &st) == 0) {
            std::vector<std::string> own = ListDstFiles(ownFolder_);
            std::set<std::string> ownFolded;
            for (const std::string& f : own) ownFolded.insert(AsciiLower(f));
            std::erase_if(
                files, [&](const std::string& f) { return ownFolded.count(AsciiLower(f)) != 0; });
            files.insert(files.end(), own.begin(), own.end());
            SortBookFiles(files);
        }
    }
    for (const std::string& f : files) {
        if (BookCount() >= kMaxBooks) break;
        bookNames_.push_back(f.substr(0, f.size() - 4));
    }
}

bool WordStore::Refresh() {
    if (busy_) return false;
    StringList old = bookNames_;
    try {
        ListBooks();
    } catch (const IoError&) {
        bookNames_ = std::move(old);
        return false;
    }
    return true;
}

std::string WordStore::BookPath(const std::string& name) const {
    if (!ownFolder_.empty()) {
        std::string own = FindBookFile(ownFolder_, name);
        if (!own.empty()) return own;
    }
    std::string shipped = FindBookFile(folder_, name);
    return shipped.empty() ? folder_ + "/" + name + ".dst" : shipped;
}

namespace {
// How much of a book LoadBook takes from the reader at a time.
constexpr std::size_t kLoadBlock = 128 * 1024;
}  // namespace

void WordStore::LoadBook(const std::string& name, StringList& words, StringList& phonetics,
                         StringList& meanings) {
    const std::string path = BookPath(name);
    // Only a regular file is a book: a folder of that name cannot be opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    LineReader reader(path);
    if (!reader.IsOpen()) return;
    // At least one entry per 16 bytes for real books; reserving more than is
    // used costs only address space, growing the lists costs a copy of all.
    const std::size_t expected =
        std::min<std::size_t>(static_cast<std::size_t>(st.st_size) / 16 + 16, 1U << 21);

    busy_ = true;
    words.clear();
    phonetics.clear();
    meanings.clear();
    try {
        // A book that starts with a UTF-8 byte order mark is held as GB18030.
        if (const auto gbk = ReadUtf8BookAsGbk(path)) {
            for (const std::string& line : SplitLines(*gbk)) {
                const EntryView e = SplitEntryView(line);
                words.emplace_back(e.word);
                phonetics.emplace_back(DecodePhonetic(e.code));
                meanings.emplace_back(e.meaning);
                if (!busy_) return;
            }
            busy_ = false;
            return;
        }
        for (StringList* list : {&words, &phonetics, &meanings}) {
            list->reserve(expected);
            AdviseHugePages(*list);
        }
        std::string_view block;
        while (reader.ReadBlock(block, kLoadBlock)) {
            const char* p = block.data();
            const char* const end = p + block.size();
            while (p < end) {
                const EntryView e = SplitEntryView(NextLine(p, end));
                words.emplace_back(e.word);
                std::string& phonetic = phonetics.emplace_back(e.code);
                for (char& c : phonetic) c = DecodePhoneticByte(c);
                meanings.emplace_back(e.meaning);
                if (!busy_) return;
            }
        }
    } catch (const std::exception&) {
        // A read error or lack of memory ends the load silently; the lists
        // keep the whole entries read so far.
        const std::size_t n = std::min({words.size(), phonetics.size(), meanings.size()});
        words.resize(n);
        phonetics.resize(n);
        meanings.resize(n);
    }
    reader.Close();
    busy_ = false;
}

void WordStore::StopSearch() {
    if (busy_) busy_ = false;
}

void WordStore::SetPump(std::function<void()> pump, int pumpIntervalMs) {
    pump_ = std::move(pump);
    pumpIntervalMs_ = pumpIntervalMs < 0 ? 0 : pumpIntervalMs;
}

namespace {

// One search: the hit test of a trimmed line and the rows it writes.
class SearchRun {
  public:
    SearchRun(const std::string& text, bool exact, SearchSink& sink)
        : text_(text), exact_(exact), sink_(sink) {
        if (exact_) {
            // A hit's trimmed line starts with text followed by its first
            // "[": no text holding "[" can be a hit.
            never_ = text_.find('[') != std::string::npos;
            needle_ = text_ + "[";
            // An empty text is compared line by line.
            if (text_.empty()) needle_.clear();
        } else {
            // An empty text occurs nowhere.
            never_ = text_.empty();
            needle_ = text_;
        }
    }

    bool Never() const { return never_; }
    // Whether candidate lines can be found by scanning for needle_.
    bool Scannable() const { return !needle_.empty(); }
    const std::string& Needle() const { return needle_; }

    // Tests one raw line (without its break); on a hit writes its row.
    void TestLine(std::string_view raw, const std::string& book) {
        const std::string_view line = TrimFast(raw);
        if (!IsHit(line)) return;
        ++count_;
        const EntryView e = SplitEntryView(line);
        // The row and status buffers are reused from hit to hit.
        hit_.number = count_;
        hit_.word.assign(e.word);
        hit_.phonetic.assign(e.code);
        for (char& c : hit_.phonetic) c = DecodePhoneticByte(c);
        hit_.meaning.assign(e.meaning);
        hit_.book.assign(book);
        sink_.AddRow(hit_);
        // "单词数量:" in GBK.
        status_.assign("\xB5\xA5\xB4\xCA\xCA\xFD\xC1\xBF:");
        char digits[16];
        const int nd = std::snprintf(digits, sizeof digits, "%d", count_);
        status_.append(digits, static_cast<std::size_t>(nd));
        sink_.SetStatus(status_);
    }

  private:
    bool IsHit(std::string_view line) const {
        if (never_) return false;
        if (exact_) {
            const auto b = line.find('[');
            const std::string_view part =
                b == std::string_view::npos ? std::string_view() : line.substr(0, b);
            return part == text_;
        }
        return line.find(text_) != std::string_view::npos;
    }

    std::string text_;
    bool exact_;
    SearchSink& sink_;
    std::string needle_;
    bool never_ = false;
    std::int32_t count_ = 0;
    SearchHit hit_;
    std::string status_;
};

std::string_view WithoutBreak(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

void WordStore::SearchBooks(const std::string& text, bool exact, SearchSink& sink) {
    StopSearch();
    busy_ = true;
    SearchRun run(text, exact, sink);
    using Clock = std::chrono::steady_clock;

    // A copy: the pump may replace the store's pump while it runs.
    const std::function<void()> pump = pump_;
    const int intervalMs = pumpIntervalMs_;
    bool pumpedOnce = false;
    Clock::time_point lastPump{};
    // Lets the GUI run when it is due: before the first line, then whenever
    // the interval has passed (before every line with interval 0).
    auto pumpDue = [&]() {
        if (!pump) return;
        if (intervalMs == 0 || !pumpedOnce) {
            pumpedOnce = true;
            pump();
            lastPump = Clock::now();
            return;
        }
        if (Clock::now() - lastPump >= std::chrono::milliseconds(intervalMs)) {
            pump();
            lastPump = Clock::now();
        }
    };
    constexpr std::size_t kBlock = 16 * 1024;

    for (std::int32_t i = 0; i < BookCount(); ++i) {
        const std::string& book = bookNames_[static_cast<std::size_t>(i)];
        const std::string path = BookPath(book);
        LineReader reader(path);
        if (!reader.IsOpen()) {
            const int err = errno;
            busy_ = false;
            throw IoError("Cannot open \"" + FileNameToUtf8(path) + "\": " + std::strerror(err));
        }
        try {
            if (const auto gbk = ReadUtf8BookAsGbk(path)) {
                // A UTF-8 book: its GB18030 lines, one by one.
                for (const std::string& line : SplitLines(*gbk)) {
                    pumpDue();
                    run.TestLine(line, book);
                    if (!busy_) return;
                }
                continue;
            }
            if (intervalMs == 0 || !run.Scannable()) {
                // Line by line, the GUI's turn before each line.
                std::string_view line;
                for (unsigned n = 0; reader.ReadLineView(line); ++n) {
                    // The clock is read only every 64 lines.
                    if (intervalMs == 0 || !pumpedOnce || n % 64 == 0) pumpDue();
                    run.TestLine(line, book);
                    if (!busy_) return;
                }
            } else {
                // Blocks of whole lines: the GUI gets its turn at the start of
                // a block; candidate lines are found by scanning for the text.
                std::string_view block;
                while (reader.ReadBlock(block, kBlock)) {
                    pumpDue();
                    const char* p = block.data();
                    const char* const end = block.data() + block.size();
                    if (!busy_) {
                        // Stopped while the GUI ran: the next line is still
                        // tested, then the search ends.
                        run.TestLine(NextLine(p, end), book);
                        return;
                    }
                    if (run.Never()) continue;
                    const std::string& needle = run.Needle();
                    while (p < end) {
                        const char* hit = FindNeedle(p, end, needle);
                        if (!hit) break;
                        const char* prevLf =
                            FindLastByte(p, '\n', static_cast<std::size_t>(hit - p));
                        const char* ls = prevLf ? prevLf + 1 : p;
                        const void* lf =
                            std::memchr(hit, '\n', static_cast<std::size_t>(end - hit));
                        const char* le = lf ? static_cast<const char*>(lf) : end;
                        run.TestLine(
                            WithoutBreak(std::string_view(ls, static_cast<std::size_t>(le - ls))),
                            book);
                        if (!busy_) return;
                        p = le + 1;
                    }
                }
            }
        } catch (...) {
            busy_ = false;
            throw;
        }
    }
    busy_ = false;
}

}  // namespace wl
