// Cost of the pop-up blocker's tick on the X11 backend, which the bar runs
// every 10 ms while the blocker is on. Run under tests/support/run-x11.sh.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/PopupBlocker.h"
#include "platform/WindowSystem.h"
#include "support/XTestWindows.h"

namespace {

// A session with `count` managed windows, none of them a browser.
struct Desktop {
    wl::xtest::XSession x;
    std::vector<Window> windows;

    bool Populate(int count) {
        if (!x.Ok()) return false;
        for (int i = static_cast<int>(windows.size()); i < count; ++i)
            windows.push_back(x.Create("BenchApp" + std::to_string(i), "window"));
        for (Window w : windows)
            if (!x.WaitManaged(w)) return false;
        return true;
    }
};

Desktop& TheDesktop() {
    static Desktop desktop;
    return desktop;
}

// Steady state: the window list is unchanged between ticks.
void BM_BlockerTickNoBrowser(benchmark::State& state) {
    if (!TheDesktop().Populate(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no X display with a window manager");
        return;
    }
    auto ws = wl::CreateWindowSystem();
    for (auto _ : state) benchmark::DoNotOptimize(wl::PopupBlockerTick(*ws));
}
BENCHMARK(BM_BlockerTickNoBrowser)->Arg(0)->Arg(10)->Arg(40);

// The first tick on a new connection: the window list is read with the class
// of every window (the cost of a list change with only new windows).
void BM_BlockerTickFreshList(benchmark::State& state) {
    if (!TheDesktop().Populate(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no X display with a window manager");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto ws = wl::CreateWindowSystem();
        state.ResumeTiming();
        benchmark::DoNotOptimize(wl::PopupBlockerTick(*ws));
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BlockerTickFreshList)->Arg(40)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
