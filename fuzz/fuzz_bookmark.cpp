// Bookmark lines: splitting never fails, parsing fails only with a
// conversion error, and a formatted bookmark parses back to its values.
#include <string>

#include "FuzzSupport.h"
#include "base/ByteString.h"
#include "base/Errors.h"
#include "wordbook/Bookmark.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzz::AsView(data, size);
    (void)wl::SplitBookmark(line);
    try {
        (void)wl::ParseBookmark(line);
    } catch (const wl::ConvertError&) {
    }

    // A name is what a user can have: no "/" and no surrounding blanks.
    const std::string name = wl::Trim(line.substr(0, line.find('/')));
    const std::int32_t start = size > 0 ? data[0] * 1000 : 0;
    const std::int32_t end = static_cast<std::int32_t>(size) * 7;
    const wl::Bookmark b = wl::ParseBookmark(wl::FormatBookmark(name, start, end));
    fuzz::Check(b.name == name && b.start == start && b.end == end);
    return 0;
}
