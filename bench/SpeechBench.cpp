// Speech: how long the GUI thread is held by Speak, and how long espeak-ng
// takes to synthesise one word (on the server's worker thread).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>
#include <memory>

#include "speech/EspeakEngine.h"
#include "speech/EspeakServer.h"

namespace {

constexpr const char* kWord = "vocabulary";

// Time of one Speak call on the calling (GUI) thread. Between iterations the
// worker finishes and the queued audio is dropped, untimed.
void BM_SpeakCall(benchmark::State& state) {
    auto server = wl::EspeakServer::Create();
    if (!server) {
        state.SkipWithError("no audio output: run under tests/support/run-audio.sh");
        return;
    }
    for (auto _ : state) {
        server->Speak(kWord, 16);
        state.PauseTiming();
        while (server->IsSynthesizing()) QThread::usleep(200);
        server->DropQueued();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpeakCall)->Unit(benchmark::kMicrosecond);

// Whole synthesis of one word at the default rate.
void BM_SynthesizeWord(benchmark::State& state) {
    wl::EspeakEngine* engine = wl::EspeakEngine::Instance();
    if (!engine) {
        state.SkipWithError("espeak-ng did not start");
        return;
    }
    std::size_t samples = 0;
    for (auto _ : state) {
        auto pcm = engine->Synthesize(kWord, 150);
        samples = pcm.size();
        benchmark::DoNotOptimize(pcm.data());
    }
    state.counters["audio_ms"] = static_cast<double>(samples) * 1000.0 / engine->SampleRate();
}
BENCHMARK(BM_SynthesizeWord)->Unit(benchmark::kMillisecond);

// Time until the first block of samples is ready: how soon sound can start.
void BM_FirstBlock(benchmark::State& state) {
    wl::EspeakEngine* engine = wl::EspeakEngine::Instance();
    if (!engine) {
        state.SkipWithError("espeak-ng did not start");
        return;
    }
    const wl::EspeakEngine::SampleSink stopAtFirst = [](const std::int16_t*, std::size_t) {
        return false;
    };
    for (auto _ : state) engine->Synthesize(kWord, 150, stopAtFirst);
}
BENCHMARK(BM_FirstBlock)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
