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

// The range and book rules of a step for index i.
std::int32_t Place(std::int32_t i, const BarState& s, const PlaySwitches& sw) {
    if (sw.rangeOn && i >= s.rangeEnd && s.rangeStart != s.rangeEnd) i = s.rangeStart;
    if (i >= s.wordTotal) i = 0;
    if (i < 0 && s.wordTotal > 0) i = s.wordTotal - 1;
    return i;
}

bool KnownAt(const BarState& s, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= s.words.size()) return false;
    return s.knownWords.Contains(s.words[static_cast<std::size_t>(i)]);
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
    state.wordIndex = Place(state.wordIndex, state, sw);
}

bool PlayEngine::AdvanceSkippingKnown(BarState& state, const PlaySwitches& sw) {
    Advance(state, sw);
    if (!sw.skipKnown || state.knownWords.Empty() || !KnownAt(state, state.wordIndex)) return true;
    if (state.playMode == 1) {
        // Draw again only when some draw can land on an unknown word.
        std::int32_t reachable = -1;
        for (std::int32_t i = 0; i < state.wordTotal && reachable < 0; ++i) {
            const std::int32_t p = Place(i, state, sw);
            if (!KnownAt(state, p)) reachable = p;
        }
        if (reachable < 0) return false;
        // Every index comes up within the generator's period; the bound only
        // keeps a step finite whatever happens.
        const std::int64_t maxDraws = std::int64_t{64} * state.wordTotal + 4096;
        for (std::int64_t n = 0; n < maxDraws; ++n) {
            Advance(state, sw);
            if (!KnownAt(state, state.wordIndex)) return true;
        }
        state.wordIndex = reachable;
        return true;
    }
    // Word by word, as in order without repeats; the cycle of the range and
    // the book holds at most wordTotal indexes.
    const std::int32_t mode = state.playMode;
    state.playMode = 0;
    bool found = false;
    for (std::int32_t n = 0; n < state.wordTotal && !found; ++n) {
        state.repeatsDone = state.repeatCount;
        Advance(state, sw);
        found = !KnownAt(state, state.wordIndex);
    }
    state.playMode = mode;
    return found;
}

StepResult PlayEngine::Step(BarState& state, const PlaySwitches& sw, std::uint32_t playInterval) {
    StepResult r;
    if (!AdvanceSkippingKnown(state, sw)) {
        r.allKnown = true;
        return r;
    }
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
