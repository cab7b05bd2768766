#pragma once

// The search page's rules that need no window: whether a search runs and
// how (exact or fuzzy), and the texts it writes to the status bar.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

// The mode box's items, in GBK.
inline constexpr std::string_view kModeExact = "\xBE\xAB\xC8\xB7";  // 精确
inline constexpr std::string_view kModeFuzzy = "\xC4\xA3\xBA\xFD";  // 模糊

struct SearchRequest {
    std::string text;  // the search field trimmed, never empty
    bool exact = false;
    bool showFuzzy = false;  // the mode box is to show "模糊"
};

// fieldText and modeText are the search field and the mode box as they
// stand (GBK). Empty after trimming -> no search. The trimmed mode box
// decides: "精确" exact, anything else fuzzy. A field whose first byte (not
// trimmed) is not an ASCII letter is always searched fuzzily, and the mode
// box then shows "模糊".
std::optional<SearchRequest> DecideSearch(std::string_view fieldText, std::string_view modeText);

// Status bar texts (GBK): the result title "查找结果" and the hit count
// "单词数量:" + count.
std::string ResultTitleText();
std::string HitCountText(std::int64_t count);

}  // namespace wl
