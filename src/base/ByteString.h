#pragma once

// Byte-string helpers shared by every parser of word book lines, bookmark
// lines and foreign word lists. Positions count bytes from 1; 0 means "none".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

using StringList = std::vector<std::string>;

// sub(s, start, count): a start below 1 counts as 1, a start beyond the end
// gives "", a negative count gives "", a count past the end is cut there.
std::string Sub(std::string_view s, std::int64_t start, std::int64_t count);

// Drops every byte 0x00..0x20 at both ends.
std::string Trim(std::string_view s);
std::string_view TrimView(std::string_view s);

// 1-based position of the first occurrence of needle in s, 0 if none
// (an empty needle gives 0).
std::int64_t Pos(std::string_view needle, std::string_view s);

// Folds ASCII A-Z to a-z, leaves every other byte as it is.
std::string AsciiLower(std::string_view s);

}  // namespace wl
