#pragma once

// The word bar's shared state: the current book's three lists and the
// player's counters. All integers 32-bit signed, indexes from 0.

#include <cstdint>
#include <string>

#include "base/ByteString.h"

namespace wl {

struct BarState {
    StringList words;      // words of the current book
    StringList phonetics;  // decoded phonetics
    StringList meanings;   // meanings

    std::int32_t wordTotal = 0;        // words counted by the last play step
    std::int32_t wordIndex = 0;        // index of the word shown last
    std::int32_t repeatsDone = 0;      // extra showings of the current word so far
    std::int32_t repeatCount = 0;      // extra showings per word (sequential play)
    std::int32_t rangeStart = 0;       // bookmark range: first index
    std::int32_t rangeEnd = 0;         // bookmark range: end (excluded)
    std::string lastError;             // message of the last unexpected error (UTF-8)
    std::string dataPath;              // the learner's writable folder (portable: data/)
    std::string shippedPath;           // the shipped books (portable: dataPath)
    std::string configFile;            // the settings file (portable: dataPath + "/config.ini")
    std::string bookName;              // current book's name (GBK)
    std::int32_t playInterval = 3000;  // play interval read at start-up, ms
    std::int32_t playMode = 0;         // 0 sequential, 1 random, other: stay
};

}  // namespace wl
