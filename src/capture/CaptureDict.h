#pragma once

// The capture dictionary: english.dat, a table of 28-byte word records
// grouped by initial letter, and chinese.dat, the meaning texts the records
// point into. LookUp looks a captured word up and shows it on the bar.
//
// english.dat record (little-endian), the fields of CaptureEntry:
//   0-19   word                headword in its own case, padded with NUL bytes
//   20     firstPartOfSpeech   part-of-speech code of the first meaning group
//   21     secondPartOfSpeech  code of the second group, 0 for one group
//   22-23                      unused
//   24-27  meaningOffset       signed byte offset of the meaning text in chinese.dat
// chinese.dat: GBK texts, each ended by "#"; a "$" separates two groups.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wl {

class CaptureDisplay;

struct CaptureEntry {
    static constexpr std::size_t kWordSize = 20;
    static constexpr std::size_t kRecordSize = 28;

    std::array<char, kWordSize> word{};
    std::uint8_t firstPartOfSpeech = 0;
    std::uint8_t secondPartOfSpeech = 0;
    std::int32_t meaningOffset = 0;

    static CaptureEntry Decode(const unsigned char* record);
    void Encode(unsigned char* record) const;
    // The word field as a caption shows it: the bytes before the first NUL.
    std::string WordText() const;
};

// Part-of-speech code to label ("n" -> "n. "); any other code gives "".
std::string_view PartOfSpeechLabel(std::uint8_t code);

class CaptureDict {
  public:
    CaptureDict() = default;
    ~CaptureDict();
    CaptureDict(const CaptureDict&) = delete;
    CaptureDict& operator=(const CaptureDict&) = delete;

    // Opens english.dat then chinese.dat and builds the letter index from
    // english.dat; throws IoError (nothing stays open) when either fails.
    // The record count is english.dat's size divided by 28: a partial last
    // record is left out.
    void Open(const std::string& englishPath, const std::string& chinesePath);
    void Close();
    bool IsOpen() const { return englishFd_ >= 0; }

    std::int64_t RecordCount() const { return recordCount_; }
    // First record of the group of a lower-case letter; a letter without
    // records maps to the first record of the next letter that has some (the
    // record count when none follows); every other byte maps to 0.
    std::int64_t LetterIndex(unsigned char c) const;

    // Looks word up and shows the result on display. Throws IoError for a
    // corrupt dictionary (an english.dat that shrank after Open, an offset
    // outside chinese.dat, a text without its "#").
    void LookUp(const std::string& word, CaptureDisplay& display);

    // The formatted meaning of one entry; throws IoError as above.
    std::string ReadMeaning(const CaptureEntry& entry);

  private:
    void ReadAt(int fd, const std::string& path, std::int64_t offset, unsigned char* buf,
                std::size_t size) const;

    int englishFd_ = -1;
    int chineseFd_ = -1;
    std::string englishPath_;
    std::string chinesePath_;
    std::int64_t recordCount_ = 0;
    std::int64_t chineseSize_ = 0;
    std::array<std::int64_t, 26> letterIndex_{};
};

}  // namespace wl
