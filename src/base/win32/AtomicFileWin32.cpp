// Files on Windows through Win32 handles: atomic replace, whole-file reads,
// regular-file opens.
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "base/FileName.h"
#include "base/Win32Text.h"

namespace wl {

namespace {

std::string SysMessage(const std::string& what, const std::string& path, DWORD err) {
    return what + " \"" + FileNameToUtf8(path) + "\": " + Win32ErrorText(err);
}

class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Ok() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    bool Close() {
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
    if (path.empty()) throw IoError("Cannot write a file without a name");
    const std::wstring target = PathToWide(path);
    static std::atomic<unsigned> counter{0};
    std::wstring tmpPath;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        tmpPath = target + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(counter++);
        created = CreateFileW(tmpPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    Handle file(created);
    if (!file.Ok())
        throw IoError(SysMessage("Cannot create a temporary file for", path, GetLastError()));

    auto fail = [&](const char* what, DWORD err) {
        file.Close();
        DeleteFileW(tmpPath.c_str());
        throw IoError(SysMessage(what, path, err));
    };

    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!::WriteFile(file.Get(), p, chunk, &written, nullptr))
            fail("Cannot write", GetLastError());
        p += written;
        left -= written;
    }
    if (!FlushFileBuffers(file.Get())) fail("Cannot flush", GetLastError());
    if (!file.Close()) fail("Cannot write", GetLastError());
    // rename() never replaces an existing file here; MoveFileExW does, and
    // with MOVEFILE_WRITE_THROUGH returns only once the move is on disk.
    if (!MoveFileExW(tmpPath.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail("Cannot replace", GetLastError());
}

std::string ReadFile(const std::string& path) {
    // Only a regular file is read: a folder cannot be opened this way, and a
    // device or pipe is refused by its type.
    Handle file(CreateFileW(PathToWide(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Ok()) throw IoError(SysMessage("Cannot open", path, GetLastError()));
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        throw IoError(SysMessage("Cannot read", path, ERROR_INVALID_FUNCTION));
    std::string out;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0)
        out.reserve(static_cast<std::size_t>(size.QuadPart));
    char buf[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file.Get(), buf, sizeof buf, &n, nullptr))
            throw IoError(SysMessage("Cannot read", path, GetLastError()));
        if (n == 0) break;
        out.append(buf, n);
    }
    return out;
}

std::FILE* OpenRegularFile(const std::string& path) {
    // Binary mode: text mode would turn CR LF into LF. A folder does not open.
    std::FILE* file = ::_wfopen(PathToWide(path).c_str(), L"rb");
    if (file) {
        struct _stat64 st {};
        if (::_fstat64(::_fileno(file), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
            std::fclose(file);
            file = nullptr;
            errno = EINVAL;
        }
    }
    return file;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(PathToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace wl
