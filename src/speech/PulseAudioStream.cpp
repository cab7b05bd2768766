// AudioStream on PulseAudio (or PipeWire's PulseAudio server), through
// libpulse's threaded main loop. Each stream has its own connection to the
// sound server, so a server that restarts only breaks the streams opened
// before; a new stream connects to the new server.

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "speech/AudioStream.h"
#include "speech/PcmQueue.h"

namespace wl {

namespace {

// Audio kept in the sound server ahead of playback: small, so that a pause
// or the end of a word is not held up behind a long buffer.
constexpr pa_usec_t kTargetLatencyUs = 100000;
// Playback starts (again) once this much is buffered.
constexpr pa_usec_t kPrebufferUs = 20000;

class PulseAudioStream final : public AudioStream {
  public:
    PulseAudioStream(PcmQueue& queue, int sampleRate) : queue_(queue) {
        spec_.format = PA_SAMPLE_S16LE;
        spec_.rate = static_cast<std::uint32_t>(sampleRate);
        spec_.channels = 1;
        if (!Start()) Fail();
    }

    ~PulseAudioStream() override {
        if (started_) pa_threaded_mainloop_stop(loop_);
        if (stream_ != nullptr) {
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (context_ != nullptr) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        if (loop_ != nullptr) pa_threaded_mainloop_free(loop_);
    }

    PulseAudioStream(const PulseAudioStream&) = delete;
    PulseAudioStream& operator=(const PulseAudioStream&) = delete;

    bool Broken() const override { return broken_.load(); }

    void Suspend() override { Cork(true); }
    void Resume() override { Cork(false); }
    bool Suspended() const override { return corked_.load(); }

    qint64 PlayedUSecs() const override {
        if (!started_) return 0;
        Lock lock(loop_);
        pa_usec_t usec = 0;
        if (ready_ && pa_stream_get_time(stream_, &usec) >= 0)
            playedUs_ = std::max(playedUs_, static_cast<qint64>(usec));
        // After an underflow everything written before it has been played,
        // although the stream's clock stays behind by the device's latency
        // while nothing is written.
        return std::max(playedUs_, static_cast<qint64>(pa_bytes_to_usec(drainedBytes_, &spec_)));
    }

    void Pump() override {
        if (!started_) return;
        Lock lock(loop_);
        if (!ready_) return;
        const std::size_t writable = pa_stream_writable_size(stream_);
        if (writable != static_cast<std::size_t>(-1)) Write(writable);
    }

  private:
    struct Lock {
        explicit Lock(pa_threaded_mainloop* l) : loop(l) { pa_threaded_mainloop_lock(loop); }
        ~Lock() { pa_threaded_mainloop_unlock(loop); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        pa_threaded_mainloop* loop;
    };

    void Fail() { broken_ = true; }

    bool Start() {
        loop_ = pa_threaded_mainloop_new();
        if (loop_ == nullptr) return false;
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Wordlark");
        if (context_ == nullptr) return false;
        pa_context_set_state_callback(context_, &PulseAudioStream::OnContextState, this);
        // Connecting fails at once when no server listens; otherwise it
        // completes on the loop's thread.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        if (pa_threaded_mainloop_start(loop_) < 0) return false;
        started_ = true;
        return true;
    }

    void Cork(bool corked) {
        // Only a change goes to the server (Speak resumes for every word).
        if (corked_.exchange(corked) == corked || !started_) return;
        Lock lock(loop_);
        if (!ready_) return;  // the stream starts as corked_ says
        if (pa_operation* op = pa_stream_cork(stream_, corked ? 1 : 0, nullptr, nullptr))
            pa_operation_unref(op);
    }

    // On the loop's thread, or with the loop locked.
    void Write(std::size_t bytes) {
        buffer_.resize(bytes);
        const qint64 got = queue_.Take(buffer_.data(), static_cast<qint64>(bytes));
        if (got <= 0) return;
        if (pa_stream_write(stream_, buffer_.data(), static_cast<std::size_t>(got), nullptr, 0,
                            PA_SEEK_RELATIVE) < 0)
            broken_ = true;
        else
            writtenBytes_ += static_cast<std::uint64_t>(got);
    }

    void OpenStream() {
        stream_ = pa_stream_new(context_, "speech", &spec_, nullptr);
        if (stream_ == nullptr) {
            Fail();
            return;
        }
        pa_stream_set_state_callback(stream_, &PulseAudioStream::OnStreamState, this);
        pa_stream_set_write_callback(stream_, &PulseAudioStream::OnWrite, this);
        pa_stream_set_underflow_callback(stream_, &PulseAudioStream::OnUnderflow, this);
        pa_buffer_attr attr;
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyUs, &spec_));
        attr.prebuf = static_cast<std::uint32_t>(pa_usec_to_bytes(kPrebufferUs, &spec_));
        attr.minreq = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        // The clock is not interpolated between timing updates: it may lag a
        // little but never runs ahead of what was played. The end of a word
        // shows as the underflow when the stream runs dry.
        auto flags =
            static_cast<pa_stream_flags_t>(PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
        if (corked_) flags = static_cast<pa_stream_flags_t>(flags | PA_STREAM_START_CORKED);
        if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0)
            Fail();
    }

    static void OnContextState(pa_context* context, void* self) {
        auto* s = static_cast<PulseAudioStream*>(self);
        switch (pa_context_get_state(context)) {
            case PA_CONTEXT_READY:
                s->OpenStream();
                break;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                s->ready_ = false;
                s->broken_ = true;
                break;
            default:
                break;
        }
    }

    static void OnStreamState(pa_stream* stream, void* self) {
        auto* s = static_cast<PulseAudioStream*>(self);
        switch (pa_stream_get_state(stream)) {
            case PA_STREAM_READY:
                s->ready_ = true;
                // A pause or resume asked for while connecting.
                if (pa_operation* op = pa_stream_cork(stream, s->corked_ ? 1 : 0, nullptr, nullptr))
                    pa_operation_unref(op);
                break;
            case PA_STREAM_FAILED:
            case PA_STREAM_TERMINATED:
                s->ready_ = false;
                s->broken_ = true;
                break;
            default:
                break;
        }
    }

    static void OnWrite(pa_stream*, std::size_t bytes, void* self) {
        static_cast<PulseAudioStream*>(self)->Write(bytes);
    }

    static void OnUnderflow(pa_stream*, void* self) {
        auto* s = static_cast<PulseAudioStream*>(self);
        s->drainedBytes_ = s->writtenBytes_;
    }

    PcmQueue& queue_;
    pa_sample_spec spec_{};
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool started_ = false;
    // Set on the loop's thread, read under its lock (or atomically).
    bool ready_ = false;
    std::atomic<bool> broken_{false};
    std::atomic<bool> corked_{true};
    std::vector<char> buffer_;
    // Bytes written to the stream, and those of them played when it last ran
    // dry.
    std::uint64_t writtenBytes_ = 0;
    std::uint64_t drainedBytes_ = 0;
    mutable qint64 playedUs_ = 0;
};

}  // namespace

std::unique_ptr<AudioStream> OpenAudioStream(PcmQueue& queue, int sampleRate) {
    return std::make_unique<PulseAudioStream>(queue, sampleRate);
}

}  // namespace wl
