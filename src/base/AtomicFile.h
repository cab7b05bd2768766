#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace wl {

// Replaces path with bytes atomically: writes a temporary file in the same
// folder, flushes it to disk and renames it over path. On any failure the old
// file is left whole, the temporary is removed and IoError is thrown.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Reads a whole file; throws IoError when it cannot be opened or read.
std::string ReadFile(const std::string& path);

// Opens a regular file for reading in binary mode (the bytes read are the
// bytes on disk). Null, with errno set, when it cannot be opened or is not a
// regular file (a folder, a device, a FIFO).
std::FILE* OpenRegularFile(const std::string& path);

bool FileExists(const std::string& path);

}  // namespace wl
