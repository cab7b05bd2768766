#pragma once

// Number and truth-value conversions with the rules of the settings file and
// of the bookmark/edit-field conversions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

// Optional leading blanks, optional sign, then decimal digits; a leading
// "$", "0x" or "0X" (after the sign) makes the rest hexadecimal. The whole
// text must be consumed and the value must fit 32 bits signed (hex values
// up to 0xFFFFFFFF wrap to their two's-complement value).
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// As TryStrToInt, but a text that is not such a number throws ConvertError
// with the message "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// A number (non-zero is true) or "True"/"False" in any letter case.
// Anything else throws ConvertError "'<text>' is not a valid boolean value".
bool StrToBool(std::string_view text);

// Plain decimal.
std::string IntToStr(std::int64_t value);

}  // namespace wl
