#pragma once

// Telling the encodings of a word list apart by their bytes: UTF-8 (with or
// without a byte order mark) and GBK/GB18030. Byte structure only; nothing
// is converted here.

#include <optional>
#include <string>
#include <string_view>

namespace wl {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool StartsWithUtf8Bom(std::string_view bytes);

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
bool IsWellFormedUtf8(std::string_view bytes);

// Every byte above 0x7F stands in a well-formed GB18030 sequence: two bytes
// (lead 0x81-0xFE, trail 0x40-0x7E or 0x80-0xFE) or four (0x81-0xFE,
// 0x30-0x39, 0x81-0xFE, 0x30-0x39).
bool IsWellFormedGbk(std::string_view bytes);

// Bytes that are evidently UTF-8 text and not GBK: a UTF-8 byte order mark
// at the start, or well-formed UTF-8 with at least one multi-byte character
// that has no well-formed GBK reading.
bool IsEvidentlyUtf8(std::string_view bytes);

// A word book file that starts with a UTF-8 byte order mark: its text after
// the mark, as GB18030 bytes (IoError when it cannot be read). Empty for a
// file without the mark or one that cannot be opened.
std::optional<std::string> ReadUtf8BookAsGbk(const std::string& path);

}  // namespace wl
