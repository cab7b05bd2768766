/*
 * Advance moves DBIndex by play mode and brings it back into the word list; Step then reads that
 * index's word, phonetic and meaning into a StepResult. DelayedMeaning later fetches the meaning
 * for the same index when slow meanings are on. The three lists may differ in length, and At gives
 * an empty string for any index a shorter list lacks.
 */
#include "app/logic/PlayEngine.h"

#include <limits>

namespace wl {

namespace {

std::int32_t CountOf(const StringList& list) {
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // A list longer than INT32_MAX is counted as INT32_MAX, so the count fits the 32-bit fields.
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
    state.WordTotal = CountOf(state.ListWord);
    if (state.PlayMode == 0) {
        // With ReplayCount 2 a word is shown three times: ReplayTimes goes 1, 2, then the index
        // moves and ReplayTimes resets to 0.
        if (state.ReplayTimes < state.ReplayCount) {
            ++state.ReplayTimes;
        } else {
            // 32-bit arithmetic wraps like the counters it stands for.
            state.DBIndex =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(state.DBIndex) + 1U);
            state.ReplayTimes = 0;
        }
    } else if (state.PlayMode == 1) {
        state.DBIndex = random_.Draw(state.WordTotal);
    }
    // With range 5..10, reaching index 10 goes back to 5; an empty range, where start equals end,
    // is ignored.
    if (sw.rangeOn && state.DBIndex >= state.RangeEnd && state.RangeStar != state.RangeEnd)
        state.DBIndex = state.RangeStar;
    if (state.DBIndex >= state.WordTotal) state.DBIndex = 0;
    // A negative index goes to the last word. With an empty book the line above sets 0, and Step's
    // check then returns no word.
    if (state.DBIndex < 0 && state.WordTotal > 0) state.DBIndex = state.WordTotal - 1;
}

StepResult PlayEngine::Step(BarState& state, const PlaySwitches& sw, std::uint32_t playInterval) {
    Advance(state, sw);
    StepResult r;
    // An empty book (or an index a shortened list no longer holds) shows
    // nothing; nothing outside the lists is read.
    if (state.DBIndex < 0 || state.DBIndex >= state.WordTotal) return r;
    r.hasWord = true;
    r.word = At(state.ListWord, state.DBIndex);
    r.yb = At(state.ListYb, state.DBIndex);
    const std::string& meaning = At(state.ListComm, state.DBIndex);
    if (sw.slowComm) {
        r.delayMeaning = true;
        // With a 3000 ms interval the meaning waits 1500 ms, while the echo text below still
        // carries it at once.
        r.delayMs = playInterval / 2;
    } else {
        r.comm = meaning;
    }
    r.echo = r.word + "          " + meaning;
    r.speak = r.word;
    return r;
}

std::string PlayEngine::DelayedMeaning(const BarState& state) {
    return At(state.ListComm, state.DBIndex);
}

}  // namespace wl
