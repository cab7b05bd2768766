#pragma once

// Builds the capture dictionary (english.dat and chinese.dat) from word
// books. Entries are sorted case-insensitively by word, which groups them by
// their lower-cased initial letter in alphabetical order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

// A word book meaning split into part-of-speech groups: its leading label
// gives firstPartOfSpeech; a second label (after a separator such as "；")
// starts the second group, which runs to the end. The text keeps everything
// but the two labels, the groups joined by "$".
struct CaptureMeaning {
    std::uint8_t firstPartOfSpeech = 0;
    std::uint8_t secondPartOfSpeech = 0;
    std::string text;
};

CaptureMeaning ParseCaptureMeaning(std::string_view meaning);

class CaptureDictBuilder {
  public:
    static constexpr std::size_t kMaxWord = 20;

    // Adds one word book line. Lines without a word, words longer than 20
    // bytes or holding a NUL byte, words not beginning with an ASCII letter
    // and words already added (compared case-insensitively) are skipped.
    // True when added.
    bool AddLine(std::string_view line);
    // Adds every line of a word book file; throws IoError.
    void AddBook(const std::string& path);

    std::size_t Count() const { return entries_.size(); }

    // The two files' bytes; throws std::length_error when chinese.dat would
    // outgrow the 32-bit offsets.
    void Build(std::string& english, std::string& chinese) const;
    // Writes OUT_DIR/english.dat and OUT_DIR/chinese.dat atomically.
    void Write(const std::string& outDir) const;

  private:
    struct Item {
        std::string word;
        std::string folded;
        CaptureMeaning meaning;
    };
    std::vector<Item> entries_;
    std::vector<std::string> seen_;  // folded words, sorted
};

}  // namespace wl
