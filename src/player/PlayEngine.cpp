#include "player/PlayEngine.h"

#include <limits>

namespace wl {

namespace {

std::int32_t CountOf(const StringList& list) {
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(list.size() < kMax ? list.size() : kMax);
}

// Entry i of list, or "" when i addresses none.
const std::string& At(const StringList& list, std::int32_t i) {
    static const std::string empty;
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return empty;
    return list[static_cast<std::size_t>(i)];
}

}  // namespace

void PlayEngine::Advance(BarState& state, const PlaySwitches& sw) {
    state.wordTotal = CountOf(state.words);
    if (state.playMode == 0) {
        if (state.repeatsDone < state.repeatCount) {
            ++state.repeatsDone;
        } else {
            // 32-bit arithmetic wraps like the counters it stands for.
            state.wordIndex =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(state.wordIndex) + 1U);
            state.repeatsDone = 0;
        }
    } else if (state.playMode == 1) {
        state.wordIndex = random_.Draw(state.wordTotal);
    }
    if (sw.rangeOn && state.wordIndex >= state.rangeEnd && state.rangeStart != state.rangeEnd)
        state.wordIndex = state.rangeStart;
    if (state.wordIndex >= state.wordTotal) state.wordIndex = 0;
    if (state.wordIndex < 0 && state.wordTotal > 0) state.wordIndex = state.wordTotal - 1;
}

StepResult PlayEngine::Step(BarState& state, const PlaySwitches& sw, std::uint32_t playInterval) {
    Advance(state, sw);
    StepResult r;
    // An empty book (or an index a shortened list no longer holds) shows
    // nothing; nothing outside the lists is read.
    if (state.wordIndex < 0 || state.wordIndex >= state.wordTotal) return r;
    r.hasWord = true;
    r.word = At(state.words, state.wordIndex);
    r.phonetic = At(state.phonetics, state.wordIndex);
    const std::string& meaning = At(state.meanings, state.wordIndex);
    if (sw.delayMeaning) {
        r.delayMeaning = true;
        r.delayMs = playInterval / 2;
    } else {
        r.meaning = meaning;
    }
    r.echo = r.word + "          " + meaning;
    r.speak = r.word;
    return r;
}

std::string PlayEngine::DelayedMeaning(const BarState& state) {
    return At(state.meanings, state.wordIndex);
}

}  // namespace wl
