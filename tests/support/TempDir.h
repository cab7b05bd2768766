#pragma once

// A fresh temporary folder for one test, removed with everything in it, and
// whole-file reads and writes.

#include <cstdlib>
#include <filesystem>
#ifdef _WIN32
#include <process.h>

#include <random>
#endif
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace wl::test {

// The bytes of the file at path; empty when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file at path with bytes (binary).
inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TempDir {
  public:
    TempDir() {
#ifdef _WIN32
        // No mkdtemp: a new folder of a random name, made only if absent.
        std::random_device seed;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const auto dir =
                std::filesystem::temp_directory_path() /
                ("wltest-" + std::to_string(::_getpid()) + "-" + std::to_string(seed()));
            std::error_code ec;
            if (std::filesystem::create_directory(dir, ec)) path_ = dir.generic_string();
        }
        if (path_.empty()) std::abort();
#else
        std::string tmpl = (std::filesystem::temp_directory_path() / "wltest-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
#endif
    }
    // A test may have taken the owner's rights on the folder away: give them
    // back first, or nothing in it could be removed.
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Writes bytes to name (binary) and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string p = File(name);
        WriteBytes(p, bytes);
        return p;
    }

    std::string Read(std::string_view name) const { return ReadBytes(File(name)); }

  private:
    std::string path_;
};

}  // namespace wl::test
