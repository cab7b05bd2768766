#pragma once

// Helpers of the robustness tests: a tmpfs mount for full and read-only data
// folders, and the process's resident size.

#include <sys/mount.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace wl::robust {

// A tmpfs of the given size mounted on a fresh folder; Mounted() is false
// where mounting is not allowed (not root, or no mount rights here).
class TmpfsMount {
  public:
    explicit TmpfsMount(const std::string& dir, std::size_t bytes) : dir_(dir) {
        const std::string opts = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, opts.c_str()) == 0;
    }
    ~TmpfsMount() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Mounted() const { return mounted_; }
    // Remounts read-only; false when that is not allowed.
    bool MakeReadOnly() {
        return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    std::string dir_;
    bool mounted_ = false;
};

// Resident size of this process in bytes.
inline std::int64_t ResidentBytes() {
    std::ifstream in("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    in >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

}  // namespace wl::robust
