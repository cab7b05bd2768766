#pragma once

// The folder of the running program file, as the file calls take paths; the
// tool finds the program's word books relative to it, as the bar does.

#include <string>

namespace wl {

// Empty when the system does not say.
std::string ProgramFolder();

}  // namespace wl
