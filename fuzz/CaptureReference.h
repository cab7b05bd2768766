#pragma once

// A plain reading of the capture dictionary lookup: every record read with
// its own seek and 28-byte read, every meaning byte with its own seek and
// one-byte read, nothing kept in memory. It serves as the oracle of the
// capture dictionary fuzz target and as the baseline of the lookup benchmark.
// Where the file format leaves a choice open it follows wl::CaptureDict: the
// letter index is built from the file (a letter without records starts where
// the next one does), a partial record at the end of english.dat is not
// counted, a word label shows the bytes before the first NUL, and a "$" of an
// entry with secondPartOfSpeech 0 disappears.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/ByteString.h"
#include "base/Errors.h"
#include "capture/CaptureDict.h"

namespace wlref {

struct LookupResult {
    std::string word;
    std::string meaning;
    bool doubledWidth = false;
    bool laidOut = false;
};

class ReferenceDict {
  public:
    ReferenceDict(const std::string& englishPath, const std::string& chinesePath)
        : english_(OpenFile(englishPath)), chinese_(OpenFile(chinesePath)) {
        struct stat st {};
        if (::fstat(english_, &st) != 0) throw wl::IoError("fstat");
        count_ = st.st_size / 28;
        std::array<std::int64_t, 26> first{};
        first.fill(-1);
        unsigned char rec[28];
        for (std::int64_t r = 0; r < count_; ++r) {
            ReadRecord(r, rec);
            const unsigned char c = Fold(rec[0]);
            if (c >= 'a' && c <= 'z' && first[c - 'a'] < 0) first[c - 'a'] = r;
        }
        std::int64_t next = count_;
        for (int i = 25; i >= 0; --i) {
            if (first[static_cast<std::size_t>(i)] >= 0) next = first[static_cast<std::size_t>(i)];
            index_[static_cast<std::size_t>(i)] = next;
        }
    }
    ~ReferenceDict() {
        ::close(english_);
        ::close(chinese_);
    }
    ReferenceDict(const ReferenceDict&) = delete;
    ReferenceDict& operator=(const ReferenceDict&) = delete;

    // Throws wl::IoError where the dictionary is corrupt.
    LookupResult LookUp(const std::string& word) {
        LookupResult out;
        out.word = word;
        if (word.empty()) return out;
        const std::string folded = wl::AsciiLower(word);
        const auto c = static_cast<unsigned char>(folded[0]);
        std::int64_t start = 0, end = 0;
        if (c >= 'a' && c <= 'z') {
            start = index_[static_cast<std::size_t>(c - 'a')];
            end = c == 'z' ? count_ - 1 : index_[static_cast<std::size_t>(c - 'a' + 1)];
        }
        if (end > count_ - 1) end = count_ - 1;
        if (end < start) return out;
        unsigned char rec[28];
        for (std::int64_t r = start; r <= end; ++r) {
            ReadRecord(r, rec);
            if (folded.size() > 20) continue;
            bool match = true;
            for (std::size_t k = 0; k < folded.size() && match; ++k)
                match = Fold(rec[k]) == static_cast<unsigned char>(folded[k]);
            if (!match) continue;
            const wl::CaptureEntry entry = wl::CaptureEntry::Decode(rec);
            out.meaning = ReadMeaning(entry);
            out.word = entry.WordText();
            out.laidOut = true;
            return out;
        }
        out.doubledWidth = true;
        out.laidOut = true;
        return out;
    }

    std::string ReadMeaning(const wl::CaptureEntry& entry) {
        std::string text;
        std::int64_t pos = entry.meaningOffset;
        if (pos < 0) throw wl::IoError("negative offset");
        for (;;) {
            unsigned char b = 0;
            if (::lseek(chinese_, static_cast<off_t>(pos), SEEK_SET) < 0 ||
                ::read(chinese_, &b, 1) != 1)
                throw wl::IoError("read past the end of chinese.dat");
            if (b == '#' && pos != entry.meaningOffset) break;
            text.push_back(static_cast<char>(b));
            ++pos;
        }
        const auto dollar = text.find('$');
        std::string result(wl::PartOfSpeechLabel(entry.firstPartOfSpeech));
        if (dollar == std::string::npos) return result + text;
        return result + text.substr(0, dollar) +
               std::string(wl::PartOfSpeechLabel(entry.secondPartOfSpeech)) +
               text.substr(dollar + 1);
    }

    std::int64_t RecordCount() const { return count_; }

  private:
    static int OpenFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw wl::IoError("cannot open " + path);
        return fd;
    }
    static unsigned char Fold(unsigned char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
    }
    void ReadRecord(std::int64_t r, unsigned char* rec) {
        if (::lseek(english_, static_cast<off_t>(r * 28), SEEK_SET) < 0 ||
            ::read(english_, rec, 28) != 28)
            throw wl::IoError("short read of english.dat");
    }

    int english_;
    int chinese_;
    std::int64_t count_ = 0;
    std::array<std::int64_t, 26> index_{};
};

}  // namespace wlref
