// AudioStream on a Qt audio sink in pull mode, for platforms without
// PulseAudio.

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include "speech/AudioStream.h"
#include "speech/PcmQueue.h"

namespace wl {

namespace {

// Holds one QAudioSink that pulls 16-bit mono samples from the PcmQueue itself, and reads the
// sink's Qt state to answer AudioStream's questions.
class QtAudioStream final : public AudioStream {
  public:
    QtAudioStream(PcmQueue& queue, int sampleRate) {
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        // If the sink cannot open, it stays in StoppedState, which Broken() reports.
        sink_->start(&queue);
        // The stream starts idle until there is something to play; a failed start is not
        // suspended, so it still reads as broken.
        if (sink_->state() != QAudio::StoppedState) sink_->suspend();
    }
    // reset() cuts the sound at once; stop() would wait until it has played.
    ~QtAudioStream() override { sink_->reset(); }

    QtAudioStream(const QtAudioStream&) = delete;
    QtAudioStream& operator=(const QtAudioStream&) = delete;

    bool Broken() const override { return sink_->state() == QAudio::StoppedState; }
    void Suspend() override {
        // A stopped or already suspended sink is left as it is.
        if (sink_->state() == QAudio::ActiveState || sink_->state() == QAudio::IdleState)
            sink_->suspend();
    }
    void Resume() override {
        if (sink_->state() == QAudio::SuspendedState) sink_->resume();
    }
    bool Suspended() const override { return sink_->state() == QAudio::SuspendedState; }
    // Microseconds of audio the sink has processed since start.
    qint64 PlayedUSecs() const override { return sink_->processedUSecs(); }

  private:
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace

std::unique_ptr<AudioStream> OpenAudioStream(PcmQueue& queue, int sampleRate) {
    return std::make_unique<QtAudioStream>(queue, sampleRate);
}

}  // namespace wl
