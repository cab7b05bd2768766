#pragma once

// The word bar's shared state: the current book's three lists and the
// player's counters. All integers 32-bit signed, indexes from 0.

#include <cstdint>
#include <string>

#include "base/ByteString.h"

namespace wl {

struct BarState {
    StringList ListWord;  // words of the current book
    StringList ListYb;    // decoded phonetics
    StringList ListComm;  // meanings

    std::int32_t WordTotal = 0;    // words counted by the last play step
    std::int32_t DBIndex = 0;      // index of the word shown last
    std::int32_t ReplayTimes = 0;  // extra showings of the current word so far
    std::int32_t ReplayCount = 0;  // extra showings per word (sequential play)
    std::int32_t RangeStar = 0;    // bookmark range: first index
    std::int32_t RangeEnd = 0;     // bookmark range: end (excluded)
    std::string LastError;         // message of the last unexpected error (UTF-8)
    std::string DataPath;          // program folder + "/data"
    std::string DBName;            // current book's name (GBK)
    std::int32_t PlaySpeed = 3000;  // play interval read at start-up, ms
    std::int32_t PlayMode = 0;      // 0 sequential, 1 random, other: stay
};

}  // namespace wl
