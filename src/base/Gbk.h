#pragma once

// Conversion between the GBK bytes the program keeps and UTF-8 (Qt, the X
// server, the speech engine). Decoding uses GB18030, which decodes every
// valid GBK text identically and can encode every typed character.

#include <string>
#include <string_view>

namespace wl {

// Invalid or truncated sequences become U+FFFD; never throws.
std::string GbkToUtf8(std::string_view gbk);

// Invalid UTF-8 becomes "?"; never throws.
std::string Utf8ToGbk(std::string_view utf8);

// True when bytes is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view bytes);

}  // namespace wl
