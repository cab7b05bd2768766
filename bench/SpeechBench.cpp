// Speech, for every voice the build offers here: how long the GUI thread is
// held by Speak, how long the synthesiser takes to produce one word (on the
// server's worker thread), how soon its first block of sound is ready (the
// onset of a word after the bar's step), and the pace it speaks running
// text at the default rate; and the onset through the whole audio path.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "speech/SpeechEngine.h"
#include "speech/SpeechRate.h"
#include "speech/SynthServer.h"
#include "speech/VoiceEngines.h"
#include "speech/Voices.h"

namespace {

constexpr const char* kWord = "vocabulary";

// Running text of 67 words for the pace.
constexpr const char* kPassage =
    "Every word the bar shows is spoken, and learners copy what they hear. "
    "A voice that is easy to understand helps them remember how a word sounds, "
    "where its stress falls and how its vowels differ from the ones they know. "
    "So the program speaks each word clearly, at a pace the learner can set, "
    "and waits for the word to end before the next one plays.";
constexpr int kPassageWords = 67;

// Time of one Speak call on the calling (GUI) thread. Between iterations the
// worker finishes and the queued audio is dropped, untimed.
void SpeakCall(benchmark::State& state, const std::string& voice) {
    auto server = wl::SynthServer::Create(wl::EngineForVoice(voice));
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

// Onset: from Speak until the sound server has taken the word's first
// samples from the stream, through the whole audio path (the stream's
// prebuffer included). Between iterations the word plays out, untimed.
void Onset(benchmark::State& state, const std::string& voice) {
    auto server = wl::SynthServer::Create(wl::EngineForVoice(voice));
    if (!server) {
        state.SkipWithError("no audio output: run under tests/support/run-audio.sh");
        return;
    }
    for (auto _ : state) {
        const std::int64_t before = server->SamplesPlayed();
        const auto start = std::chrono::steady_clock::now();
        server->Speak(kWord, 16);
        while (server->SamplesPlayed() == before) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QThread::usleep(100);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        while (server->IsSpeaking()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(1000);
        }
    }
}

// Whole synthesis of one word at the default rate.
void SynthesizeWord(benchmark::State& state, const std::string& voice) {
    wl::SpeechEngine* engine = wl::EngineForVoice(voice);
    std::size_t samples = 0;
    for (auto _ : state) {
        auto pcm = engine->SynthesizeAll(kWord, wl::kDefaultSpeechRate);
        samples = pcm.size();
        benchmark::DoNotOptimize(pcm.data());
    }
    state.counters["audio_ms"] = static_cast<double>(samples) * 1000.0 / engine->SampleRate();
}

// Time until the first block of samples is ready: how soon sound can start.
void FirstBlock(benchmark::State& state, const std::string& voice) {
    wl::SpeechEngine* engine = wl::EngineForVoice(voice);
    const wl::SpeechEngine::SampleSink stopAtFirst = [](const std::int16_t*, std::size_t) {
        return false;
    };
    for (auto _ : state) engine->Synthesize(kWord, wl::kDefaultSpeechRate, stopAtFirst);
}

// Words per minute of running text at the default rate (target: 175, the
// pace of SpeechWordsPerMinute(150)).
void Pace(benchmark::State& state, const std::string& voice) {
    wl::SpeechEngine* engine = wl::EngineForVoice(voice);
    double seconds = 0;
    for (auto _ : state) {
        const auto pcm = engine->SynthesizeAll(kPassage, wl::kDefaultSpeechRate);
        seconds = static_cast<double>(pcm.size()) / engine->SampleRate();
    }
    state.counters["wpm"] = seconds > 0 ? kPassageWords * 60.0 / seconds : 0;
    state.counters["sample_rate"] = engine->SampleRate();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const wl::VoiceChoice& v : wl::AvailableVoices()) {
        // A fixed count: each iteration waits, untimed, for a whole synthesis.
        benchmark::RegisterBenchmark(("SpeakCall/" + v.id).c_str(), SpeakCall, v.id)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(200);
        benchmark::RegisterBenchmark(("Onset/" + v.id).c_str(), Onset, v.id)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(20);
        benchmark::RegisterBenchmark(("SynthesizeWord/" + v.id).c_str(), SynthesizeWord, v.id)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FirstBlock/" + v.id).c_str(), FirstBlock, v.id)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Pace/" + v.id).c_str(), Pace, v.id)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
