#pragma once

// The bookmark file "wordlark.bm": one "name/start-end" line per bookmark.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ByteString.h"

namespace wl {

struct BookmarkFields {
    std::string name;   // trimmed text before the first "/"
    std::string start;  // trimmed text between "/" and the first "-" after it
    std::string end;    // trimmed text after that "-"
};

// name + "/" + start + "-" + end.
std::string FormatBookmark(std::string_view name, std::int32_t start, std::int32_t end);

// Splits a line into its three texts (no number conversion). The start field
// ends at the first "-" after the "/" so that book names containing "-" work.
BookmarkFields SplitBookmark(std::string_view line);

struct Bookmark {
    std::string name;
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// SplitBookmark, then start and end with StrToInt (start first). Throws
// ConvertError (start is converted before end).
Bookmark ParseBookmark(std::string_view line);

// File access. A missing file reads as no lines.
StringList ReadBookmarkLines(const std::string& path);
// Appends line + CR LF, adding a line break first when the file does not end
// with one; creates the file when missing. Atomic; throws IoError.
void AppendBookmarkLine(const std::string& path, std::string_view line);
// Replaces the file with lines, each followed by CR LF. Atomic; throws IoError.
void WriteBookmarkLines(const std::string& path, const StringList& lines);

}  // namespace wl
