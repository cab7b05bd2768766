// The capture dictionary's files on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "capture/DictFile.h"

namespace wl {

int OpenDictFile(const std::string& path) {
    // With O_NONBLOCK, opening a FIFO or device does not hang, and DictFileSize then turns away
    // anything that is not a regular file. O_CLOEXEC keeps the descriptor from passing into exec'd
    // programs.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

bool DictFileSize(int fd, std::int64_t& size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = st.st_size;
    return true;
}

void CloseDictFile(int fd) { ::close(fd); }

long long ReadDictFileAt(int fd, unsigned char* buf, std::size_t size, std::int64_t offset) {
    // pread leaves the file offset where it is, so no seek is needed between reads.
    return ::pread(fd, buf, size, static_cast<off_t>(offset));
}

}  // namespace wl
