#pragma once

// Small helpers shared by the fuzz targets.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view AsView(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Where the targets put their files: memory-backed when the system has
// /dev/shm, so that creating, syncing and removing files costs no disk work.
inline std::string TempBase() {
    static const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return base;
}

// A file holding the input, removed when the object goes.
class TempFile {
public:
    explicit TempFile(std::string_view bytes) {
        std::string name = TempBase() + "/wlfuzzXXXXXX";
        const int fd = mkstemp(name.data());
        if (fd < 0) std::abort();
        path_ = name;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
        close(fd);
    }
    ~TempFile() { unlink(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A folder removed with its files when the object goes.
class TempDir {
public:
    TempDir() {
        std::string name = TempBase() + "/wlfuzzdXXXXXX";
        if (!mkdtemp(name.data())) std::abort();
        path_ = name;
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    // Writes name in the folder with the given bytes.
    void Write(const std::string& name, std::string_view bytes) const {
        std::FILE* f = std::fopen((path_ + "/" + name).c_str(), "wb");
        if (!f) std::abort();
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            std::abort();
        std::fclose(f);
    }

private:
    std::string path_;
};

// Aborts (a finding for the fuzzer, a failure for the replay test) when a
// property does not hold.
inline void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace fuzz
