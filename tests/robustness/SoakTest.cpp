// A million play steps through the play engine: memory stays flat.
#include <gtest/gtest.h>

#include <string>

#include "RobustSupport.h"
#include "player/PlayEngine.h"

namespace wl {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory in quarantine, so the resident size
// says nothing there; leaks are its own business.
constexpr bool kResidentSizeMeaningful = false;
#else
constexpr bool kResidentSizeMeaningful = true;
#endif

TEST(Soak, MillionPlayStepsKeepMemoryFlat) {
    BarState state;
    for (int i = 0; i < 1000; ++i) {
        state.words.push_back("word" + std::to_string(i));
        state.phonetics.push_back("wEd" + std::to_string(i));
        state.meanings.push_back("n. meaning " + std::to_string(i));
    }
    state.repeatCount = 1;
    state.rangeStart = 100;
    state.rangeEnd = 900;
    PlayEngine engine;
    std::int64_t before = 0;
    std::int64_t shown = 0;
    for (int step = 0; step < 1'000'000; ++step) {
        // Both orders, the range on and off, the meaning delayed or not.
        state.playMode = (step / 100'000) % 2;
        const PlaySwitches sw{step % 3 == 0, (step / 50'000) % 2 == 0};
        const StepResult r = engine.Step(state, sw, 3000);
        ASSERT_TRUE(r.hasWord);
        ASSERT_GE(state.wordIndex, 0);
        ASSERT_LT(state.wordIndex, 1000);
        shown += static_cast<std::int64_t>(r.word.size() + r.echo.size());
        if (step == 10'000) before = robust::ResidentBytes();
    }
    const std::int64_t after = robust::ResidentBytes();
    EXPECT_GT(shown, 0);
    if (kResidentSizeMeaningful) {
        EXPECT_LT(after - before, 8 << 20)
            << "resident size grew from " << before << " to " << after;
    }
}

}  // namespace
}  // namespace wl
