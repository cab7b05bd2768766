#include "windows/SearchLogic.h"

#include "base/ByteString.h"
#include "base/Convert.h"

namespace wl {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<SearchRequest> DecideSearch(std::string_view fieldText, std::string_view modeText) {
    SearchRequest r;
    r.text = Trim(fieldText);
    if (r.text.empty()) return std::nullopt;
    r.exact = TrimView(modeText) == kModeExact;
    // Chinese text (or anything typed with a leading blank) only makes sense
    // as a fragment.
    if (!IsAsciiLetter(fieldText.front())) {
        r.exact = false;
        r.showFuzzy = true;
    }
    return r;
}

std::string ResultTitleText() { return "\xB2\xE9\xD5\xD2\xBD\xE1\xB9\xFB"; }  // 查找结果

std::string HitCountText(std::int64_t count) {
    return "\xB5\xA5\xB4\xCA\xCA\xFD\xC1\xBF:" + IntToStr(count);  // 单词数量:
}

}  // namespace wl
