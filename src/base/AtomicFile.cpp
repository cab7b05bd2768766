/*
 * Replaces a file whole through a temporary in the same folder, reads a whole regular file into
 * memory, and tests whether a non-folder path exists, with one version for Windows handles and one
 * for POSIX descriptors. Each write goes in a fixed order: create a temporary under a new name,
 * write every byte, flush it to disk, close it, then rename it over the target. Any failure before
 * the rename removes the temporary and throws IoError. Every message is built by SysMessage from
 * the call that failed, the path and the system's text for the error code.
 */
#include "base/AtomicFile.h"

#include "base/Errors.h"

#ifdef _WIN32

#include <windows.h>

#include <atomic>

#include "base/Win32Text.h"

namespace wl {

namespace {

// Gives messages such as Cannot open "a.ini": followed by the system's text for err; the path is
// quoted as given.
std::string SysMessage(const std::string& what, const std::string& path, DWORD err) {
    return what + " \"" + path + "\": " + Win32ErrorText(err);
}

// Owns one HANDLE and closes it when destroyed; INVALID_HANDLE_VALUE, which CreateFileW returns on
// failure, stands for no handle.
class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Ok() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    bool Close() {
        // A handle never opened or already closed counts as a successful close, and resetting h_
        // keeps the destructor and later calls from closing it again.
        const bool ok = !Ok() || CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

  private:
    HANDLE h_;
};

}  // namespace

// Files are read and written through Win32 handles, which know no text mode:
// the bytes on disk are the bytes in memory.
void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    // An empty name is refused before a temporary name is built from it.
    if (path.empty()) throw IoError("Cannot write a file without a name");
    const std::wstring target = PathToWide(path);
    // Shared by every call and thread of the process, so together with the process id each attempt
    // gets a name this process has not used, e.g. "book.ini.tmp1234-0".
    static std::atomic<unsigned> counter{0};
    std::wstring tmpPath;
    HANDLE created = INVALID_HANDLE_VALUE;
    // Up to 100 names are tried: CREATE_NEW fails with ERROR_FILE_EXISTS on a name already taken,
    // which moves on to the next name, while any other error ends the loop at once.
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        tmpPath = target + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(counter++);
        created = CreateFileW(tmpPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    // The Handle constructor only stores the value, so GetLastError below still holds the error of
    // the last CreateFileW.
    Handle file(created);
    if (!file.Ok())
        throw IoError(SysMessage("Cannot create a temporary file for", path, GetLastError()));

    // Each caller passes GetLastError() as an argument before the lambda runs, so the error is not
    // overwritten by the close and delete. The handle is closed first because the temporary was
    // opened with no sharing, and an open file cannot be deleted then.
    auto fail = [&](const char* what, DWORD err) {
        file.Close();
        DeleteFileW(tmpPath.c_str());
        throw IoError(SysMessage(what, path, err));
    };

    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // WriteFile takes a DWORD count, so the bytes go in pieces of at most 1 GiB, and a short
        // write continues from the byte where it stopped.
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!::WriteFile(file.Get(), p, chunk, &written, nullptr))
            fail("Cannot write", GetLastError());
        p += written;
        left -= written;
    }
    // The data reaches the disk before the rename makes it visible, so the target is never
    // replaced by a file whose bytes are still only in cache.
    if (!FlushFileBuffers(file.Get())) fail("Cannot flush", GetLastError());
    // A failed close counts as a failed write.
    if (!file.Close()) fail("Cannot write", GetLastError());
    // rename() never replaces an existing file here; MoveFileExW does, and
    // with MOVEFILE_WRITE_THROUGH returns only once the move is on disk.
    if (!MoveFileExW(tmpPath.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail("Cannot replace", GetLastError());
}

// The sharing flags let other programs keep writing, renaming or deleting the file while it is
// read.
std::string ReadFile(const std::string& path) {
    // Only a regular file is read: a folder cannot be opened this way, and a
    // device or pipe is refused by its type.
    Handle file(CreateFileW(PathToWide(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Ok()) throw IoError(SysMessage("Cannot open", path, GetLastError()));
    // ERROR_INVALID_FUNCTION is the error code reported for any handle that is not a disk file.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        throw IoError(SysMessage("Cannot read", path, ERROR_INVALID_FUNCTION));
    std::string out;
    LARGE_INTEGER size{};
    // The size only reserves memory; a failed query or a size of 0 skips that step, and the loop
    // below still reads to the end.
    if (GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0)
        out.reserve(static_cast<std::size_t>(size.QuadPart));
    char buf[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file.Get(), buf, sizeof buf, &n, nullptr))
            throw IoError(SysMessage("Cannot read", path, GetLastError()));
        // A successful read of 0 bytes is the end of the file.
        if (n == 0) break;
        out.append(buf, n);
    }
    return out;
}

// True for anything that exists and is not a folder; false when the attributes cannot be read at
// all, for a missing path or one without access.
bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(PathToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace wl

#else  // POSIX

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace wl {

namespace {

// Same message form as the Windows version, with strerror's text for err.
std::string SysMessage(const std::string& what, const std::string& path, int err) {
    return what + " \"" + path + "\": " + std::strerror(err);
}

// The folder whose entry the rename changes: "a/b.ini" gives "a", "/b.ini" gives "/", and "b.ini"
// gives ".".
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) throw IoError("Cannot write a file without a name");
    // mkstemp replaces the six X's with a unique suffix and creates the file exclusively. It needs
    // a writable NUL-terminated array, hence the vector. The temporary sits beside path, so the
    // rename stays on one file system.
    std::string tmpl = path + ".tmpXXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw IoError(SysMessage("Cannot create a temporary file for", path, errno));
    // The name as mkstemp completed it.
    const std::string tmpPath(name.data());

    // Used only while fd is still open. errno is passed as an argument before close and unlink
    // run, so their errors do not replace it.
    auto fail = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(tmpPath.c_str());
        throw IoError(SysMessage(what, path, err));
    };

    // Keep the permissions of the file being replaced; a new file gets 0644.
    struct stat st {};
    // stat follows links, so the mode comes from the file being replaced. 07777 keeps the
    // permission, setuid, setgid and sticky bits. mkstemp creates the file as 0600, so fchmod is
    // what gives a new file 0644.
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) fail("Cannot set the permissions of", errno);

    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked; the loop goes on from where it stopped, and an
        // interrupted call is retried.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write", errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // As on Windows, the bytes are on disk before the rename publishes them.
    if (::fsync(fd) != 0) fail("Cannot flush", errno);
    // After close, fd is no longer valid, so the error is handled here rather than by fail, which
    // would close it again.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpPath.c_str());
        throw IoError(SysMessage("Cannot write", path, err));
    }
    // rename replaces path in one step; on failure the old file stays as it was and the temporary
    // is removed.
    if (::rename(tmpPath.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmpPath.c_str());
        throw IoError(SysMessage("Cannot replace", path, err));
    }
    // Make the rename itself durable; a failure here no longer loses data.
    const int dfd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    // Syncing the folder is best effort: a folder that cannot be opened or synced is ignored.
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
    // fstat checks the file that was actually opened. If fstat itself fails, st stays zeroed and
    // EINVAL is reported.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw IoError(SysMessage("Cannot read", path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
    }
    // Once fdopen succeeds, fclose closes fd as well; only when fdopen fails is fd still closed by
    // hand.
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
        // fread gives fewer bytes than asked only at the end of the file or on an error, and
        // ferror tells the two apart.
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

// stat follows links; true for any existing path that is not a folder, devices and FIFOs included.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace wl

#endif
