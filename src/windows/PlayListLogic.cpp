/*
 * Turns the bar's word and meaning lists into the play list's rows. PlayListRange picks the
 * indexes, PlayListLines copies that slice with its known marks, and Line writes one row's text
 * through PlayListLine. JumpIndex reads a row's number back into a play position.
 */
#include "windows/PlayListLogic.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "base/Gbk.h"

namespace wl {

ListRange PlayListRange(bool rangeEnabled, std::int32_t rangeStart, std::int32_t rangeEnd,
                        std::size_t wordCount) {
    // The last valid index, with the count capped at the int32 maximum so the narrowing casts
    // below cannot overflow; 0 words gives -1 and so an empty range.
    const std::int64_t lastWord =
        static_cast<std::int64_t>(std::min<std::size_t>(
            wordCount, static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))) -
        1;
    ListRange r;
    if (rangeEnabled && rangeStart < rangeEnd) {
        // Example: range 5..200 over 100 words gives first 4 and last 99; range 150..200 gives
        // first 149 and last 99, so Count() is 0.
        r.first = rangeStart < 1 ? 0 : rangeStart - 1;
        r.last = static_cast<std::int32_t>(std::min<std::int64_t>(rangeEnd - 1, lastWord));
    } else {
        r.first = 0;
        r.last = static_cast<std::int32_t>(lastWord);
    }
    return r;
}

std::string PlayListLine(std::int32_t index, std::string_view word, std::string_view meaning) {
    std::string line = std::to_string(static_cast<std::int64_t>(index) + 1);
    line += ": ";
    line += word;
    line += "  ";
    line += meaning;
    return line;
}

std::optional<std::int32_t> JumpIndex(std::string_view line) {
    const auto colon = line.find(':');
    const std::string_view number = line.substr(0, colon);
    std::int32_t n = 0;
    // from_chars must consume all of the text before the colon, so " 5: x" or "5a: x" yields
    // nothing; a line without a colon is read whole.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (ec != std::errc() || end != number.data() + number.size() || number.empty()) {
        return std::nullopt;
    }
    // Rejects values whose subtraction would overflow. Example: the line "5: ..." written for
    // index 4 gives 3.
    if (n < std::numeric_limits<std::int32_t>::min() + 2) return std::nullopt;
    return n - 2;
}

std::string PlayListCaption(const std::string& gbkBookName) {
    return "播放列表---" + GbkToUtf8(gbkBookName);
}

PlayListLines::PlayListLines(const StringList& words, const StringList& meanings, bool rangeEnabled,
                             std::int32_t rangeStart, std::int32_t rangeEnd) {
    const ListRange r = PlayListRange(rangeEnabled, rangeStart, rangeEnd, words.size());
    // An empty range leaves every list empty and first_ at 0.
    if (r.Count() == 0) return;
    first_ = r.first;
    const auto begin = static_cast<std::size_t>(r.first);
    const auto end = static_cast<std::size_t>(r.last) + 1;
    words_.assign(words.begin() + static_cast<std::ptrdiff_t>(begin),
                  words.begin() + static_cast<std::ptrdiff_t>(end));
    // The meanings run parallel to the words; a shorter list gives empty ones.
    meanings_.resize(words_.size());
    for (std::size_t i = begin; i < end && i < meanings.size(); ++i) {
        meanings_[i - begin] = meanings[i];
    }
    known_.assign(words_.size(), 0);
}

std::string PlayListLines::Line(std::int32_t row) const {
    const auto i = static_cast<std::size_t>(row);
    std::string line = PlayListLine(Index(row), words_[i], meanings_[i]);
    if (known_[i] != 0) line += kKnownMark;
    return line;
}

void PlayListLines::SetMarks(const KnownWords& known) {
    for (std::size_t i = 0; i < words_.size(); ++i) known_[i] = known.Contains(words_[i]) ? 1 : 0;
}

}  // namespace wl
