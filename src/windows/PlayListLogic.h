#pragma once

// The rules of the play list: which entries are listed, how a line reads and
// how a chosen line becomes the play position. No window needed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ByteString.h"
#include "player/KnownWords.h"

namespace wl {

// Indexes first..last of the listed entries; empty when last < first.
struct ListRange {
    std::int32_t first = 0;
    std::int32_t last = -1;
    std::int32_t Count() const { return last < first ? 0 : last - first + 1; }
};

// With the bookmark range in force (rangeEnabled and rangeStart < rangeEnd):
// first := rangeStart - 1 (0 when rangeStart < 1), last := rangeEnd - 1 but not
// beyond the last word. Otherwise the whole book.
ListRange PlayListRange(bool rangeEnabled, std::int32_t rangeStart, std::int32_t rangeEnd,
                        std::size_t wordCount);

// "n: word  meaning" with n = index + 1 (GBK bytes).
std::string PlayListLine(std::int32_t index, std::string_view word, std::string_view meaning);

// What a line of a word marked as known ends with: "  √" (GBK).
inline constexpr std::string_view kKnownMark = "  \xA1\xCC";

// The play position a chosen line stands for: the number before the first
// ":" minus 2 (the play engine advances before it shows). Empty when the line
// does not start with a number.
std::optional<std::int32_t> JumpIndex(std::string_view line);

// "播放列表---" + the book's name, as UTF-8 for the window caption.
std::string PlayListCaption(const std::string& gbkBookName);

// A copy of the listed entries, taken when the list is filled: the list keeps
// its lines when the bar switches books. Lines are written on demand.
class PlayListLines {
  public:
    PlayListLines() = default;
    PlayListLines(const StringList& words, const StringList& meanings, bool rangeEnabled,
                  std::int32_t rangeStart, std::int32_t rangeEnd);

    std::int32_t Count() const { return static_cast<std::int32_t>(words_.size()); }
    // GBK line of row (0 <= row < Count()), with kKnownMark for a known word.
    std::string Line(std::int32_t row) const;
    const std::string& Word(std::int32_t row) const {
        return words_[static_cast<std::size_t>(row)];
    }
    bool Known(std::int32_t row) const { return known_[static_cast<std::size_t>(row)] != 0; }
    // Takes the marks of known for every row.
    void SetMarks(const KnownWords& known);
    // The book index of row.
    std::int32_t Index(std::int32_t row) const { return first_ + row; }

  private:
    std::int32_t first_ = 0;
    StringList words_;
    StringList meanings_;
    std::vector<char> known_;
};

}  // namespace wl
