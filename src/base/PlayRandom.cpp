/*
 * Draw steps the seed even when n <= 0, so every call shifts the sequence.
 */
#include "base/PlayRandom.h"

namespace wl {

std::int32_t PlayRandom::Draw(std::int32_t n) {
    seed_ = seed_ * 134775813U + 1U;
    if (n <= 0) return 0;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(n) * seed_) >> 32);
}

}  // namespace wl
