#pragma once

// "转存" of the word list conversion, shared by the conversion dialog and the
// settings window's import group: open the input, ask for the output name,
// convert.

#include <functional>
#include <string>
#include <string_view>

namespace wl {

// inputField: the edit field's text as a file path (bytes); it is trimmed.
// The input is opened and its first bytes read before askOutput is called,
// so an unreadable input throws IoError without a save dialog. askOutput
// returns the output path, empty when the user cancels: then nothing is
// written and the result is false. Otherwise ConvertWordList writes the
// output atomically (IoError on failure, nothing half-written is left) and
// the result is true.
bool RunConversion(std::string_view inputField, const std::function<std::string()>& askOutput);

}  // namespace wl
