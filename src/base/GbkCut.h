#pragma once

// Character boundaries in GBK (GB18030) text, for cutting it to a byte limit
// without splitting a character. One rule for every place that cuts or walks
// such text:
//   - a byte below 0x81, and 0xFF, stands alone (ASCII, or a byte that
//     cannot start a multi-byte character);
//   - a lead byte 0x81..0xFE followed by 0x30..0x39 starts a four-byte
//     character, followed by anything else a two-byte character;
//   - a lead byte at the very end, or a four-byte character cut short by the
//     end, is an incomplete character: a cut never keeps it.
// Trail bytes are not checked: whatever follows a lead byte belongs to it.

#include <cstddef>
#include <string>
#include <string_view>

namespace wl {

// Length of the character that starts at gbk[pos] (pos < gbk.size()). An
// incomplete character at the end gives its full length, which runs past
// the end of the text.
std::size_t GbkCharLength(std::string_view gbk, std::size_t pos);

// Length of the longest prefix of at most maxBytes bytes made of whole
// characters.
std::size_t GbkCutLength(std::string_view gbk, std::size_t maxBytes);

// That prefix.
std::string CutGbk(std::string_view gbk, std::size_t maxBytes);

}  // namespace wl
