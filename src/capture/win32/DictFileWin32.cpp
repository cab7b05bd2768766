// The capture dictionary's files on Windows: the C library's descriptors
// over the wide file calls.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "base/Win32Text.h"
#include "capture/DictFile.h"

namespace wl {

// The C library's descriptors over the wide file calls; binary, not
// inherited by child processes.
int OpenDictFile(const std::string& path) {
    return ::_wopen(PathToWide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool DictFileSize(int fd, std::int64_t& size) {
    struct _stati64 st {};
    if (::_fstati64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return false;
    size = st.st_size;
    return true;
}

void CloseDictFile(int fd) { ::_close(fd); }

// One reader at a time (the GUI thread): a seek and a read stand for pread.
long long ReadDictFileAt(int fd, unsigned char* buf, std::size_t size, std::int64_t offset) {
    if (::_lseeki64(fd, offset, SEEK_SET) < 0) return -1;
    const unsigned int chunk = size > 0x40000000u ? 0x40000000u : static_cast<unsigned int>(size);
    return ::_read(fd, buf, chunk);
}

}  // namespace wl
