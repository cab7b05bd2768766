/*
 * Passes names that are valid UTF-8 through unchanged and reads any other name as GBK.
 */
#include "base/FileName.h"
#include "base/Gbk.h"
#include "base/Utf8.h"

namespace wl {

std::string FileNameToUtf8(std::string_view path) {
    return IsValidUtf8(path) ? std::string(path) : GbkToUtf8(path);
}

}  // namespace wl
