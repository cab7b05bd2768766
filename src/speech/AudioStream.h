#pragma once

// The audio output of the speech server: one playback stream of 16-bit mono
// samples that takes its data from a PcmQueue. All calls come from the GUI
// thread. A stream that broke (its sound server went away) stays broken; the
// server then opens a new one.

#include <QtGlobal>
#include <memory>

namespace wl {

class PcmQueue;

class AudioStream {
  public:
    virtual ~AudioStream() = default;

    // True once the stream can no longer play (the connection to the sound
    // server failed or was lost).
    virtual bool Broken() const = 0;
    // Pauses playback at once, keeping what is queued.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    virtual bool Suspended() const = 0;
    // Microseconds of audio played since the stream was opened.
    virtual qint64 PlayedUSecs() const = 0;
    // Hands queued samples to the sound server where the stream does not
    // fetch them itself.
    virtual void Pump() {}
};

// Opens a playback stream on the default output, suspended; it reads from
// queue, which must outlive it. Never null: a stream that cannot be opened
// is Broken() from the start. Closing it cuts the sound at once.
std::unique_ptr<AudioStream> OpenAudioStream(PcmQueue& queue, int sampleRate);

}  // namespace wl
