#pragma once

#include <cstdint>

namespace wl {

// The play order's random generator: seed 0 at process start, never seeded
// from anything else, so the random order is the same in every run.
// Draw(n): seed := seed * 134775813 + 1 (mod 2^32); result (n * seed) >> 32
// on 64 bits, in 0..n-1 (0 when n is 0).
class PlayRandom {
public:
    std::int32_t Draw(std::int32_t n);
    std::uint32_t Seed() const { return seed_; }

private:
    std::uint32_t seed_ = 0;
};

}  // namespace wl
