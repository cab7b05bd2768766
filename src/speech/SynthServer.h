#pragma once

// The real speech server: a synthesiser (SpeechEngine.h: flite, RHVoice or
// espeak-ng) runs on one worker thread into a sample queue, from which an
// audio stream (AudioStream.h: PulseAudio on Linux, a Qt audio sink
// elsewhere) plays at the engine's own sample rate.
// Every VoiceServer operation runs on the GUI thread and returns at once;
// the GUI thread never waits for synthesis or audio.
//
// "Speaking" lasts from Speak until the sink has played the last sample:
// synthesis still running, samples still queued, or samples handed to the
// sink whose play position has not reached them yet. AudioPause suspends
// the sink (the speech stays pending, so the server stays speaking);
// AudioResume lets it go on. Between words the stream is suspended, so the
// sound device is left idle. A stream that breaks (the sound server went
// away) or stops playing without being paused (the server hangs) is given
// up, with what was left to say, and a new one opened; while no server can be
// reached, a new stream is tried at most twice a second while there is
// something to say. So speech comes back on its own once a sound server
// runs again, and a dead device cannot keep the server "speaking" for ever.

#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "speech/AudioStream.h"
#include "speech/PcmQueue.h"
#include "speech/VoiceServer.h"

namespace wl {

class SpeechEngine;

class SynthServer final : public VoiceServer {
  public:
    // A server speaking through engine, which must outlive it. Null when
    // engine is null or no audio output can be opened at its sample rate.
    // Needs a running QCoreApplication; call on the GUI thread.
    static std::unique_ptr<SynthServer> Create(SpeechEngine* engine);
    ~SynthServer() override;

    SynthServer(const SynthServer&) = delete;
    SynthServer& operator=(const SynthServer&) = delete;

    void Register(const std::string& site, const std::string& application) override;
    // Flags are accepted and ignored: text is always read as plain UTF-8.
    void Speak(const std::string& text, std::int32_t flags) override;
    void AudioPause() override;
    void AudioResume() override;
    std::int32_t Speed() const override { return rate_; }
    // Rates outside 30..200 are clamped.
    void SetSpeed(std::int32_t rate) override;
    // 0 disables Speak (the text is dropped); any other value enables it.
    void SetEnabled(std::int32_t enabled) override;
    bool IsSpeaking() const override;

    // The synthesiser this server speaks through.
    SpeechEngine& Engine() const { return engine_; }
    // True while the worker thread is still synthesising text given to Speak.
    bool IsSynthesizing() const { return pendingJobs_.load() > 0; }
    // Drops every sample not yet handed to the sink (speech already given to
    // the sink still plays out).
    void DropQueued() { queue_.Clear(); }
    // Samples handed to the audio sink since it was opened; all of them have
    // been played once IsSpeaking() is false.
    std::int64_t SamplesPlayed() const { return queue_.Taken() / qint64{sizeof(std::int16_t)}; }

  private:
    explicit SynthServer(SpeechEngine& engine);
    void WorkerLoop();
    void StartSink();
    void Poll();
    void StartPolling();
    bool Played() const;
    // Play time of the samples the stream has taken from the queue.
    qint64 TakenUs() const;
    // Grows while the stream plays: it takes samples, or its play position
    // moves towards the end of what it took. (A clock that runs on while
    // nothing is taken, as an interpolated one may over a stopped device, is
    // no progress.)
    qint64 Progress() const;

    struct Job {
        std::string text;
        std::int32_t rate;
    };

    SpeechEngine& engine_;
    PcmQueue queue_;
    std::unique_ptr<AudioStream> sink_;
    // Since the current stream was opened.
    QElapsedTimer sinceOpen_;
    QTimer pollTimer_;
    // Progress() at the last poll and since when it has not changed.
    qint64 lastProgress_ = -1;
    QElapsedTimer sinceProgress_;
    std::int32_t rate_ = 150;
    bool enabled_ = true;
    bool paused_ = false;

    std::mutex jobsLock_;
    std::condition_variable jobsReady_;
    std::deque<Job> jobs_;
    std::atomic<int> pendingJobs_{0};
    std::atomic<bool> quit_{false};
    std::thread worker_;
};

}  // namespace wl
