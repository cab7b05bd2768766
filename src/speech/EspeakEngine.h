#pragma once

// Process-wide access to the espeak-ng synthesiser (English, en-us voice).
// espeak-ng keeps global state and is not thread-safe: every call goes
// through this class, which serialises them with one lock.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "speech/SpeechRate.h"

namespace wl {

// Speech rate in the server's units to espeak-ng words per minute: the pace
// of SpeechWordsPerMinute (SpeechRate.h). Rates outside 30..200 are clamped
// first.
int EspeakWordsPerMinute(std::int32_t rate);

class EspeakEngine {
  public:
    // Receives each block of 16-bit mono samples as it is produced; returns
    // false to abort the synthesis.
    using SampleSink = std::function<bool(const std::int16_t* samples, std::size_t count)>;

    // Initialises espeak-ng once per process (retrieval mode, no audio of its
    // own, en-us voice). Null when the library or its voice data cannot be
    // loaded; the outcome is kept for the rest of the process.
    static EspeakEngine* Instance();

    int SampleRate() const { return sampleRate_; }

    // Synthesises text (UTF-8) at rate (server units), handing the samples to
    // sink while they are produced. Blocks the calling thread until done.
    // False when espeak-ng reports an error.
    bool Synthesize(const std::string& utf8Text, std::int32_t rate, const SampleSink& sink);
    // The whole synthesis as one block of samples (empty on error).
    std::vector<std::int16_t> Synthesize(const std::string& utf8Text, std::int32_t rate);

  private:
    explicit EspeakEngine(int sampleRate) : sampleRate_(sampleRate) {}
    int sampleRate_;
};

}  // namespace wl
