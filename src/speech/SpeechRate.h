#pragma once

// What a speech rate number means. The rate is an integer in the server's
// own units: 150 by default, 30..200 adjustable. Its meaning is a pace in
// words per minute, and every synthesiser is set from that pace, so a rate
// sounds alike whichever engine speaks it. Plain C++, no OS headers.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wl {

// Rates the server accepts: 30..200, others clamped.
constexpr std::int32_t kMinSpeechRate = 30;
constexpr std::int32_t kMaxSpeechRate = 200;
constexpr std::int32_t kDefaultSpeechRate = 150;

constexpr std::int32_t ClampSpeechRate(std::int32_t rate) {
    return std::clamp(rate, kMinSpeechRate, kMaxSpeechRate);
}

// The pace at the slowest rate and at the default rate (espeak-ng's slowest
// and normal pace).
constexpr int kSlowestWordsPerMinute = 80;
constexpr int kNormalWordsPerMinute = 175;

// Rate (server units) to words per minute: linear through 30 -> 80 and
// 150 -> 175, so 200 -> 214. Rates outside 30..200 are clamped first.
constexpr int SpeechWordsPerMinute(std::int32_t rate) {
    const std::int32_t r = ClampSpeechRate(rate);
    return kSlowestWordsPerMinute + (r - kMinSpeechRate) *
                                        (kNormalWordsPerMinute - kSlowestWordsPerMinute) /
                                        (kDefaultSpeechRate - kMinSpeechRate);
}

// SAPI voices take a rate of -10..10, where 0 is the voice's normal pace and
// every step multiplies the pace by the tenth root of 3 (10 is three times as
// fast, -10 a third). The SAPI rate for a rate in server units is the step
// nearest to its pace relative to the normal one:
//   round(10 * log3(SpeechWordsPerMinute(rate) / 175)),
// which gives 30 -> -7, 90 -> -3, 150 -> 0, 200 -> 2. Rates outside 30..200
// are clamped first, so the result always lies inside -10..10.
inline long SapiRate(std::int32_t rate) {
    const double pace = static_cast<double>(SpeechWordsPerMinute(rate)) / kNormalWordsPerMinute;
    return std::lround(10.0 * std::log(pace) / std::log(3.0));
}

}  // namespace wl
