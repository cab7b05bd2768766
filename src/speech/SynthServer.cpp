#include "speech/SynthServer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "speech/SpeechEngine.h"
#include "speech/SpeechRate.h"

namespace wl {

namespace {
// How often the GUI thread looks at the sink while speech is outstanding.
constexpr int kPollMs = 40;
// The sink's play position may stop a hair short of the byte count.
constexpr qint64 kPlayedToleranceUs = 2000;
// A sink whose play position has not moved for this long while it should be
// playing is taken as broken. (A PulseAudio null sink may pause for about two
// seconds when a stream connects.)
constexpr qint64 kStallMs = 6000;
// A broken stream is replaced at most this often, so that a missing sound
// server costs one quiet connection attempt now and then.
constexpr qint64 kReopenMs = 500;
// Pauses before the first stream is opened again when it breaks at once.
constexpr int kRetryOpenMs[] = {20, 80, 200};
}  // namespace

std::unique_ptr<SynthServer> SynthServer::Create(SpeechEngine* engine) {
    if (!engine) return nullptr;
    // The stream itself tells whether the output can play the engine's
    // format (a stream that cannot is broken from the start). Qt's device
    // list is not asked: it rests on Qt's own connection to the sound
    // server, not on the stream's.
    std::unique_ptr<SynthServer> server(new SynthServer(*engine));
    // A busy sound server may turn a connection away for a moment (few
    // connections wait to be accepted), so try again briefly before taking
    // the output as missing.
    for (const int waitMs : kRetryOpenMs) {
        if (!server->sink_->Broken()) return server;
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        server->StartSink();
    }
    if (server->sink_->Broken()) return nullptr;
    return server;
}

SynthServer::SynthServer(SpeechEngine& engine) : engine_(engine) {
    queue_.open(QIODevice::ReadOnly);
    pollTimer_.setInterval(kPollMs);
    QObject::connect(&pollTimer_, &QTimer::timeout, [this] { Poll(); });
    StartSink();
    worker_ = std::thread([this] { WorkerLoop(); });
}

SynthServer::~SynthServer() {
    {
        std::lock_guard lock(jobsLock_);
        quit_ = true;
        jobs_.clear();
    }
    jobsReady_.notify_all();
    worker_.join();  // a running synthesis aborts at its next block
    pollTimer_.stop();
    sink_.reset();  // cuts the sound at once
}

void SynthServer::StartSink() {
    sink_.reset();
    queue_.ResetTaken();
    // Opened suspended: idle until there is something to say.
    sink_ = OpenAudioStream(queue_, engine_.SampleRate());
    sinceOpen_.start();
}

void SynthServer::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(jobsLock_);
            jobsReady_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        engine_.Synthesize(job.text, job.rate,
                           [this](const std::int16_t* samples, std::size_t count) {
                               if (quit_) return false;
                               queue_.Append(reinterpret_cast<const char*>(samples),
                                             static_cast<qint64>(count * sizeof(std::int16_t)));
                               return true;
                           });
        --pendingJobs_;
    }
}

void SynthServer::Register(const std::string&, const std::string&) {}

void SynthServer::Speak(const std::string& text, std::int32_t) {
    if (!enabled_) return;
    {
        std::lock_guard lock(jobsLock_);
        ++pendingJobs_;
        jobs_.push_back({text, rate_});
    }
    jobsReady_.notify_one();
    if (!paused_) sink_->Resume();
    StartPolling();
}

void SynthServer::StartPolling() {
    lastProgress_ = Progress();
    sinceProgress_.start();
    pollTimer_.start();
}

void SynthServer::AudioPause() {
    paused_ = true;
    sink_->Suspend();
}

void SynthServer::AudioResume() {
    paused_ = false;
    if (IsSpeaking()) {
        sink_->Resume();
        StartPolling();
    }
}

void SynthServer::SetSpeed(std::int32_t rate) { rate_ = ClampSpeechRate(rate); }

void SynthServer::SetEnabled(std::int32_t enabled) { enabled_ = enabled != 0; }

qint64 SynthServer::TakenUs() const {
    const qint64 bytesPerSecond = qint64{sizeof(std::int16_t)} * engine_.SampleRate();
    return queue_.Taken() * 1000000 / bytesPerSecond;
}

bool SynthServer::Played() const { return sink_->PlayedUSecs() + kPlayedToleranceUs >= TakenUs(); }

qint64 SynthServer::Progress() const {
    // Both parts only grow, so the sum changes exactly when one of them does.
    const qint64 taken = TakenUs();
    return taken + std::min(sink_->PlayedUSecs(), taken);
}

bool SynthServer::IsSpeaking() const {
    return pendingJobs_.load() > 0 || queue_.Queued() > 0 || !Played();
}

void SynthServer::Poll() {
    sink_->Pump();
    const qint64 progress = Progress();
    if (progress != lastProgress_) {
        lastProgress_ = progress;
        sinceProgress_.start();
    }
    const bool stalled = !paused_ && IsSpeaking() && sinceProgress_.elapsed() > kStallMs;
    if (sink_->Broken() || stalled) {
        // The sound server went away or stopped playing: drop what was left
        // and open a new stream, so that the next word can be heard again
        // (on a new server once one runs).
        queue_.Clear();
        if (stalled || sinceOpen_.elapsed() >= kReopenMs) {
            StartSink();
            if (!paused_ && IsSpeaking()) sink_->Resume();
        }
        lastProgress_ = Progress();
        sinceProgress_.start();
    }
    if (paused_) {
        pollTimer_.stop();  // AudioResume starts it again
        return;
    }
    if (!IsSpeaking()) {
        sink_->Suspend();
        pollTimer_.stop();
    }
}

}  // namespace wl
