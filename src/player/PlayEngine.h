#pragma once

// The play engine: one step chooses the next index and says what the bar
// shows, echoes and speaks. No window involved.

#include <cstdint>
#include <optional>
#include <string>

#include "base/PlayRandom.h"
#include "player/BarState.h"

namespace wl {

struct PlaySwitches {
    bool delayMeaning = false;  // menu switch "词意缓出"
    bool rangeOn = true;        // menu switch "启用书签单词范围"
    bool skipKnown = false;     // option "跳过熟词": pass over the words marked as known
};

struct StepResult {
    bool hasWord = false;  // false: the book is empty, nothing shown
    std::string word;      // caption of the word label
    std::string phonetic;  // caption of the phonetic label
    std::string meaning;   // caption of the meaning label now ("" when delayed)
    bool delayMeaning = false;
    std::uint32_t delayMs = 0;  // meaning delay: play interval / 2
    std::string echo;           // word + 10 blanks + meaning, for the title echo
    std::string speak;          // the word to speak
    // Nothing shown: every word play could reach is marked as known.
    bool allKnown = false;
};

class PlayEngine {
  public:
    // One play step (each tick of the play timer) on state, with the play
    // timer's interval.
    StepResult Step(BarState& state, const PlaySwitches& sw, std::uint32_t playInterval);

    // The meaning shown when the delay is over: meanings[wordIndex], or ""
    // when wordIndex addresses no entry.
    static std::string DelayedMeaning(const BarState& state);

    // Only the advance rules (steps 1-5 of a step): the new word index.
    void Advance(BarState& state, const PlaySwitches& sw);

    // Advance, then, with skipKnown and marks in state, on past the known
    // words: in random order each draw that lands on a known word draws
    // again (the generator's sequence is the same; only the known draws are
    // passed over); in order, and when the position stays, the index moves
    // on word by word, once round the reachable words at most. False when
    // play can reach no unknown word.
    bool AdvanceSkippingKnown(BarState& state, const PlaySwitches& sw);

  private:
    PlayRandom random_;
};

}  // namespace wl
