/*
 * Turns a name into UTF-8 by way of its wide form, decoded with the ANSI code page.
 */
#include "base/FileName.h"
#include "base/Win32Text.h"

namespace wl {

std::string FileNameToUtf8(std::string_view path) {
    return WideToUtf8(PathToWide(std::string(path)));
}

}  // namespace wl
