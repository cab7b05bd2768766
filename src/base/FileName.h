#pragma once

// File names as text for messages: every error message is UTF-8, and a
// message quoting a file name converts it where the message is built.

#include <string>
#include <string_view>

namespace wl {

// The file name as UTF-8. Windows (win32/): names are in the ANSI code page
// of the narrow calls (base/Win32Text.h) and convert exactly. POSIX (posix/):
// names are the file system's bytes; well-formed UTF-8 stays as it is, other
// bytes (a book named in GBK) are read as GBK.
std::string FileNameToUtf8(std::string_view path);

}  // namespace wl
