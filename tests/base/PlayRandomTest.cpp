/*
 * Checks PlayRandom, a linear congruential generator that starts from seed 0. Each draw first sets
 * the seed to seed * 134775813 + 1 modulo 2^32, then returns (n * seed) >> 32, which lies in [0,
 * n).
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/PlayRandom.h"

namespace wl {
namespace {

TEST(PlayRandom, StartsAtZeroAndRepeatsAcrossInstances) {
    PlayRandom a;
    EXPECT_EQ(a.Seed(), 0U);
    EXPECT_EQ(a.Draw(3000), 0);
    EXPECT_EQ(a.Seed(), 1U);

    // Second draw: seed 134775814, (3000 * seed) >> 32.
    EXPECT_EQ(a.Draw(3000), static_cast<std::int32_t>((3000ULL * 134775814ULL) >> 32));

    PlayRandom b;
    PlayRandom c;
    std::vector<std::int32_t> sb;
    std::vector<std::int32_t> sc;
    for (int i = 0; i < 1000; ++i) {
        sb.push_back(b.Draw(57));
        sc.push_back(c.Draw(57));
        EXPECT_GE(sb.back(), 0);
        EXPECT_LT(sb.back(), 57);
    }
    // Two fresh instances give the same 1000 draws, so the sequence depends only on how many draws
    // came before.
    EXPECT_EQ(sb, sc);
}

TEST(PlayRandom, EmptyRangeGivesZeroButStillAdvances) {
    PlayRandom r;
    // Draw(0) returns 0 but still steps the seed.
    EXPECT_EQ(r.Draw(0), 0);
    EXPECT_EQ(r.Seed(), 1U);
    EXPECT_EQ(r.Draw(0), 0);
    EXPECT_EQ(r.Seed(), 134775814U);
    // The multiplication wraps at 32 bits.
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t before = r.Seed();
        r.Draw(INT32_MAX);
        EXPECT_EQ(r.Seed(), static_cast<std::uint32_t>(before * 134775813U + 1U));
    }
}

}  // namespace
}  // namespace wl
