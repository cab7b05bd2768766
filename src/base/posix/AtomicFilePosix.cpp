// Files on POSIX systems: atomic replace, whole-file reads, regular-file opens.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "base/FileName.h"

namespace wl {

namespace {

std::string SysMessage(const std::string& what, const std::string& path, int err) {
    return what + " \"" + FileNameToUtf8(path) + "\": " + std::strerror(err);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) throw IoError("Cannot write a file without a name");
    std::string tmpl = path + ".tmpXXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw IoError(SysMessage("Cannot create a temporary file for", path, errno));
    const std::string tmpPath(name.data());

    auto fail = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(tmpPath.c_str());
        throw IoError(SysMessage(what, path, err));
    };

    // Keep the permissions of the file being replaced; a new file gets 0644.
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) fail("Cannot set the permissions of", errno);

    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write", errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) fail("Cannot flush", errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpPath.c_str());
        throw IoError(SysMessage("Cannot write", path, err));
    }
    if (::rename(tmpPath.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmpPath.c_str());
        throw IoError(SysMessage("Cannot replace", path, err));
    }
    // Make the rename itself durable; a failure here no longer loses data.
    const int dfd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

std::string ReadFile(const std::string& path) {
    // Only a regular file is read. O_NONBLOCK keeps the open of a FIFO from
    // waiting for a writer; reads from a regular file do not notice it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw IoError(SysMessage("Cannot open", path, errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw IoError(SysMessage("Cannot read", path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        const int err = errno;
        ::close(fd);
        throw IoError(SysMessage("Cannot open", path, err));
    }
    std::string out;
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f);
        out.append(buf, n);
        if (n < sizeof buf) {
            if (std::ferror(f)) {
                const int err = errno;
                std::fclose(f);
                throw IoError(SysMessage("Cannot read", path, err));
            }
            break;
        }
    }
    std::fclose(f);
    return out;
}

std::FILE* OpenRegularFile(const std::string& path) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; reads
    // from a regular file do not notice it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::FILE* file = regular ? ::fdopen(fd, "rb") : nullptr;
    if (!file) {
        ::close(fd);
        errno = regular ? EIO : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    return file;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace wl
