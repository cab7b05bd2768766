/*
 * Checks that a rate maps to a words-per-minute pace and a SAPI rate, at chosen points inside and
 * outside the range and over every rate in it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "speech/SpeechRate.h"

namespace wl {
namespace {

// 150 gives 175 words per minute and SAPI 0, as do its neighbours 149 and 151.
TEST(SpeechRate, SapiRateFollowsThePaceOfTheRate) {
    struct Case {
        std::int32_t rate;
        int wordsPerMinute;
        long sapi;
    };
    const Case cases[] = {
        {30, 80, -7},
        {60, 103, -5},
        {90, 127, -3},
        {120, 151, -1},
        {149, 174, 0},
        {150, 175, 0},
        {151, 175, 0},
        {175, 194, 1},
        {200, 214, 2},
        // Outside 30..200: clamped first.
        {-5, 80, -7},
        {0, 80, -7},
        {29, 80, -7},
        {201, 214, 2},
        {1000, 214, 2},
        {INT32_MIN, 80, -7},
        {INT32_MAX, 214, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(SpeechWordsPerMinute(c.rate), c.wordsPerMinute);
        EXPECT_EQ(SapiRate(c.rate), c.sapi);
    }
}

TEST(SpeechRate, SapiRateNeverSlowsDownAsTheRateGrows) {
    // Starting from the lowest rate's value, each rate must not fall below the one before and must
    // stay within SAPI's -10..10.
    long previous = SapiRate(kMinSpeechRate);
    for (std::int32_t rate = kMinSpeechRate; rate <= kMaxSpeechRate; ++rate) {
        const long sapi = SapiRate(rate);
        EXPECT_GE(sapi, previous) << rate;
        EXPECT_GE(sapi, -10) << rate;
        EXPECT_LE(sapi, 10) << rate;
        previous = sapi;
    }
}

}  // namespace
}  // namespace wl
