#pragma once

// espeak-ng as a SpeechEngine, one per espeak-ng voice (en-us, en-gb).
// espeak-ng keeps global state and is not thread-safe: every engine goes
// through one process-wide lock and switches the voice when it differs from
// the last one used.

#include <cstdint>
#include <string>
#include <utility>

#include "speech/SpeechEngine.h"

namespace wl {

// Speech rate in the server's units to espeak-ng words per minute: the pace
// of SpeechWordsPerMinute (SpeechRate.h), which is given in espeak-ng's own
// terms. Rates outside 30..200 are clamped first.
int EspeakWordsPerMinute(std::int32_t rate);

class EspeakEngine final : public SpeechEngine {
  public:
    // The engine for an espeak-ng voice name ("en-us", "en-gb"). Initialises
    // espeak-ng once per process (retrieval mode, no audio of its own). Null
    // when the library or the voice cannot be loaded; the outcome is kept
    // for the rest of the process.
    static EspeakEngine* ForVoice(const std::string& voiceName);
    // The en-us engine.
    static EspeakEngine* Instance() { return ForVoice("en-us"); }

    int SampleRate() const override { return sampleRate_; }
    bool Synthesize(const std::string& utf8Text, std::int32_t rate,
                    const SampleSink& sink) override;

  private:
    EspeakEngine(int sampleRate, std::string voiceName)
        : sampleRate_(sampleRate), voiceName_(std::move(voiceName)) {}
    int sampleRate_;
    std::string voiceName_;
};

}  // namespace wl
