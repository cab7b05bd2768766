#pragma once

// The file calls of the capture dictionary (posix/, win32/): descriptors
// opened read-only and binary, never inherited by child processes, and
// reads at an offset.

#include <cstddef>
#include <cstdint>
#include <string>

namespace wl {

// A descriptor, or -1 with errno set.
int OpenDictFile(const std::string& path);

// The size of a regular file; false for anything else.
bool DictFileSize(int fd, std::int64_t& size);

void CloseDictFile(int fd);

// Reads up to size bytes at offset: the number read, 0 at the end, -1 on an
// error. One reader at a time (the GUI thread).
long long ReadDictFileAt(int fd, unsigned char* buf, std::size_t size, std::int64_t offset);

}  // namespace wl
