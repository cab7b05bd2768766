/*
 * Reads the capture dictionary: fixed-size word records in one file and the meaning texts they
 * point into in another. Open opens both files, counts the whole records and builds a 26-entry
 * letter index in one sequential pass. LookUp uses that index to narrow a case-insensitive prefix
 * scan to one letter's records, and ReadMeaning follows the matched record's offset to its text
 * and adds part-of-speech labels. Every read goes through ReadAt, which loops until all requested
 * bytes arrive and turns errors or an early end of file into IoError. Open must succeed first:
 * ReadMeaning, and LookUp for a non-empty word, throw otherwise.
 */
#include "capture/CaptureDict.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/ByteString.h"
#include "base/Errors.h"
#include "base/FileName.h"
#include "capture/CaptureService.h"
#include "capture/DictFile.h"

namespace wl {

namespace {

constexpr std::size_t kRecord = CaptureEntry::kRecordSize;
constexpr std::size_t kWord = CaptureEntry::kWordSize;
// Meaning texts are read in pieces of this size until the "#" turns up.
constexpr std::size_t kMeaningChunk = 256;
// english.dat is read in pieces of this many records (letter index, lookup).
constexpr std::size_t kScanRecords = 4096;

// Every I/O failure message starts with the file name in UTF-8, followed by the reason.
[[noreturn]] void ThrowIo(const std::string& path, const std::string& what) {
    throw IoError(FileNameToUtf8(path) + ": " + what);
}

bool IsLowerLetter(unsigned char c) { return c >= 'a' && c <= 'z'; }

// Folds ASCII letters only; bytes above 0x7F, such as GBK lead bytes, pass through unchanged.
unsigned char FoldByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// When the size check fails, the descriptor is closed before the throw, so a caller never owns a
// descriptor when this throws.
int OpenReadOnly(const std::string& path, std::int64_t& size) {
    const int fd = OpenDictFile(path);
    if (fd < 0) ThrowIo(path, std::string("cannot open: ") + std::strerror(errno));
    if (!DictFileSize(fd, size)) {
        CloseDictFile(fd);
        ThrowIo(path, "not a readable file");
    }
    return fd;
}

}  // namespace

// Offset bytes are combined one at a time, so host byte order does not matter: bytes 10 27 00 00
// at 24-27 give 0x2710, which is 10000.
CaptureEntry CaptureEntry::Decode(const unsigned char* record) {
    CaptureEntry e;
    std::memcpy(e.word.data(), record, kWord);
    e.firstPartOfSpeech = record[20];
    e.secondPartOfSpeech = record[21];
    const std::uint32_t raw = static_cast<std::uint32_t>(record[24]) |
                              (static_cast<std::uint32_t>(record[25]) << 8) |
                              (static_cast<std::uint32_t>(record[26]) << 16) |
                              (static_cast<std::uint32_t>(record[27]) << 24);
    // A raw value with its top bit set turns negative here, and ReadMeaning rejects it as out of
    // range.
    e.meaningOffset = static_cast<std::int32_t>(raw);
    return e;
}

void CaptureEntry::Encode(unsigned char* record) const {
    // Zeroing first keeps the unused bytes 22-23 at zero.
    std::memset(record, 0, kRecord);
    std::memcpy(record, word.data(), kWord);
    record[20] = firstPartOfSpeech;
    record[21] = secondPartOfSpeech;
    const auto raw = static_cast<std::uint32_t>(meaningOffset);
    for (int i = 0; i < 4; ++i) record[24 + i] = static_cast<unsigned char>(raw >> (8 * i));
}

std::string CaptureEntry::WordText() const {
    // A word that fills all 20 bytes has no NUL, so find returns end and the whole field is used.
    const auto end = std::find(word.begin(), word.end(), '\0');
    return std::string(word.begin(), end);
}

std::string_view PartOfSpeechLabel(std::uint8_t code) {
    switch (code) {
        case 'a':
            return "adj. ";
        case 'd':
            return "adv. ";
        case 'g':
            return "art. ";
        case 'j':
            return "prep. ";
        case 'n':
            return "n. ";
        case 'v':
            return "v. ";
        case 'c':
            return "conj. ";
        default:
            return "";
    }
}

CaptureDict::~CaptureDict() { Close(); }

void CaptureDict::Open(const std::string& englishPath, const std::string& chinesePath) {
    // A previous pair of files is released first, so a failed Open leaves the object closed rather
    // than still holding the old files.
    Close();
    std::int64_t englishSize = 0;
    const int efd = OpenReadOnly(englishPath, englishSize);
    int cfd = -1;
    // At this point efd is still only a local, so it has to be closed here when chinese.dat fails.
    try {
        cfd = OpenReadOnly(chinesePath, chineseSize_);
    } catch (...) {
        CloseDictFile(efd);
        throw;
    }
    // The descriptors are stored only once both are open, which lets the Close in the catch below
    // release both of them.
    englishFd_ = efd;
    chineseFd_ = cfd;
    englishPath_ = englishPath;
    chinesePath_ = chinesePath;
    // A partial record at the end (a size that is not a whole number of
    // records) is not counted and never read.
    recordCount_ = englishSize / static_cast<std::int64_t>(kRecord);

    // The first record of each initial letter, in one sequential pass.
    constexpr std::int64_t kNone = -1;
    std::array<std::int64_t, 26> first{};
    first.fill(kNone);
    std::vector<unsigned char> buf(kScanRecords * kRecord);
    try {
        // For example, 10000 records are read in pieces of 4096, 4096 and 1808.
        for (std::int64_t r = 0; r < recordCount_;) {
            const auto n = std::min<std::int64_t>(kScanRecords, recordCount_ - r);
            ReadAt(englishFd_, englishPath_, r * static_cast<std::int64_t>(kRecord), buf.data(),
                   static_cast<std::size_t>(n) * kRecord);
            for (std::int64_t i = 0; i < n; ++i) {
                // Only the first byte of each record decides its letter, with upper-case initials
                // counted under their lower-case letter. Non-letter initials are skipped, and the
                // first record seen for a letter is the one that stays.
                const unsigned char c = FoldByte(buf[static_cast<std::size_t>(i) * kRecord]);
                if (IsLowerLetter(c) && first[c - 'a'] == kNone) first[c - 'a'] = r + i;
            }
            r += n;
        }
    } catch (...) {
        // A failed read closes both files, so the object is never left half open.
        Close();
        throw;
    }
    // A letter without records starts where the next letter that has some
    // starts, so its range holds only that record (which cannot match).
    std::int64_t next = recordCount_;
    // Filling from 'z' backwards: if 'x' has no records and 'y' starts at record 9000, 'x' maps to
    // 9000, and letters after the last letter with records map to recordCount_.
    for (int i = 25; i >= 0; --i) {
        if (first[static_cast<std::size_t>(i)] != kNone) next = first[static_cast<std::size_t>(i)];
        letterIndex_[static_cast<std::size_t>(i)] = next;
    }
}

void CaptureDict::Close() {
    if (englishFd_ >= 0) CloseDictFile(englishFd_);
    if (chineseFd_ >= 0) CloseDictFile(chineseFd_);
    englishFd_ = chineseFd_ = -1;
    recordCount_ = 0;
    chineseSize_ = 0;
    letterIndex_.fill(0);
}

std::int64_t CaptureDict::LetterIndex(unsigned char c) const {
    // The check keeps c - 'a' within 0..25.
    return IsLowerLetter(c) ? letterIndex_[c - 'a'] : 0;
}

void CaptureDict::ReadAt(int fd, const std::string& path, std::int64_t offset, unsigned char* buf,
                         std::size_t size) const {
    std::size_t done = 0;
    // A short read continues from where it stopped, EINTR retries the same offset, and a return of
    // 0 means the file is shorter than the requested range.
    while (done < size) {
        const long long got =
            ReadDictFileAt(fd, buf + done, size - done, offset + static_cast<std::int64_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowIo(path, std::string("read failed: ") + std::strerror(errno));
        }
        if (got == 0) ThrowIo(path, "unexpected end of file");
        done += static_cast<std::size_t>(got);
    }
}

void CaptureDict::LookUp(const std::string& word, CaptureDisplay& display) {
    display.SetWordCaption(word);
    display.SetMeaningCaption("");
    if (word.empty()) return;
    if (!IsOpen()) throw IoError("capture dictionary is not open");

    // Both sides are folded, the typed word here and each stored byte below, so matching ignores
    // ASCII case while the caption shows the stored spelling.
    const std::string folded = AsciiLower(word);
    const auto c = static_cast<unsigned char>(folded[0]);
    std::int64_t start = 0;
    std::int64_t end = 0;
    // 'z' has no next letter, so its range runs to the last record. For other letters the end is
    // the start of the next letter's group, taken inclusively. A word whose initial is not a
    // letter leaves start and end at 0, so only record 0 is checked.
    if (c == 'z') {
        start = LetterIndex(c);
        end = recordCount_ - 1;
    } else if (IsLowerLetter(c)) {
        start = LetterIndex(c);
        end = LetterIndex(static_cast<unsigned char>(c + 1));
    }
    // With no records at all, end becomes -1 and the lookup returns at once.
    end = std::min(end, recordCount_ - 1);
    if (end < start) return;

    // A word longer than 20 bytes cannot match any record and goes straight to the not-found path.
    if (folded.size() <= kWord) {
        // The range is read in pieces, so a corrupt, unsorted file whose
        // range spans most of it costs no outsized buffer.
        std::vector<unsigned char> buf;
        for (std::int64_t r = start; r <= end;) {
            const auto n = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(kScanRecords), end - r + 1));
            buf.resize(n * kRecord);
            ReadAt(englishFd_, englishPath_, r * static_cast<std::int64_t>(kRecord), buf.data(),
                   buf.size());
            for (std::size_t i = 0; i < n; ++i) {
                const unsigned char* rec = buf.data() + i * kRecord;
                bool match = true;
                // Only the typed word's bytes are compared, so this is a prefix match: "app"
                // matches the first record in file order that begins with "app", such as "apple".
                for (std::size_t k = 0; k < folded.size() && match; ++k)
                    match = FoldByte(rec[k]) == static_cast<unsigned char>(folded[k]);
                if (!match) continue;
                // The stored word shows even when its meaning then proves unreadable.
                const CaptureEntry entry = CaptureEntry::Decode(rec);
                display.SetWordCaption(entry.WordText());
                display.SetMeaningCaption(ReadMeaning(entry));
                display.LayoutBar();
                return;
            }
            r += static_cast<std::int64_t>(n);
        }
    }
    // On a miss the word caption keeps the typed word and the meaning stays empty. The label width
    // is doubled from its current value on every miss.
    display.SetWordLabelWidth(display.WordLabelWidth() * 2);
    display.LayoutBar();
}

std::string CaptureDict::ReadMeaning(const CaptureEntry& entry) {
    if (!IsOpen()) throw IoError("capture dictionary is not open");
    const std::int64_t offset = entry.meaningOffset;
    // An offset equal to the file size is rejected too, because there is no byte there to read.
    if (offset < 0 || offset >= chineseSize_)
        ThrowIo(chinesePath_, "meaning offset " + std::to_string(offset) + " out of range");

    // The first byte is always part of the text, even a "#"; the text then
    // runs up to the next "#".
    std::string text;
    unsigned char chunk[kMeaningChunk];
    std::int64_t pos = offset;
    bool found = false;
    while (!found) {
        // Reaching the end of chinese.dat before any "#" throws.
        if (pos >= chineseSize_) ThrowIo(chinesePath_, "meaning text without its closing \"#\"");
        const auto n =
            static_cast<std::size_t>(std::min<std::int64_t>(kMeaningChunk, chineseSize_ - pos));
        ReadAt(chineseFd_, chinesePath_, pos, chunk, n);
        // Only the first piece skips its byte 0 in the search, so a text stored as "#x#" reads as
        // "#x".
        std::size_t i = pos == offset ? 1 : 0;
        if (pos == offset) text.push_back(static_cast<char>(chunk[0]));
        for (; i < n; ++i) {
            if (chunk[i] == '#') {
                found = true;
                break;
            }
            text.push_back(static_cast<char>(chunk[i]));
        }
        pos += static_cast<std::int64_t>(n);
    }

    // A "$" separates the two groups; the second label is empty for a code
    // of 0, so a stray "$" just disappears.
    const auto dollar = text.find('$');
    // With codes 'n' and 'v' and the text "book$reserve", the result is "n. book" followed by "v.
    // reserve". Only the first "$" splits the text; any later one stays in it.
    std::string result(PartOfSpeechLabel(entry.firstPartOfSpeech));
    if (dollar == std::string::npos) return result + text;
    result.append(text, 0, dollar);
    result.append(PartOfSpeechLabel(entry.secondPartOfSpeech));
    result.append(text, dollar + 1, std::string::npos);
    return result;
}

}  // namespace wl
