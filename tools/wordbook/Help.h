#pragma once

// The word book tool's help: one table of commands and sections, printed as
// the --help text and written as the manual page wordbook(1), so the two
// never disagree.

#include <string>

namespace wl {

// The text of `wordbook --help`.
std::string HelpText();

// The manual page (roff, man macros) of the same text; version goes into
// its header.
std::string ManPage(const std::string& version);

}  // namespace wl
