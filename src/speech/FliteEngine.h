#pragma once

// flite as a SpeechEngine, one per built-in flite voice: cmu_us_rms (US
// male), cmu_us_slt (US female) and cmu_us_awb (Scottish male), all 16 kHz.
// flite's voices share global state: every engine goes through one
// process-wide lock.

#include <cstdint>
#include <string>

#include "speech/SpeechEngine.h"

struct cst_voice_struct;

namespace wl {

// Speech rate in the server's units to flite's duration stretch (the factor
// every segment's length is multiplied by) for a voice whose normal pace is
// naturalWordsPerMinute: the stretch that makes the voice speak at
// SpeechWordsPerMinute(rate), that is natural / SpeechWordsPerMinute(rate).
// Rates outside 30..200 are clamped first.
double FliteDurationStretch(std::int32_t rate, double naturalWordsPerMinute);

class FliteEngine final : public SpeechEngine {
  public:
    // The engine for a flite voice name ("rms", "slt", "awb"); null for any
    // other name or when the voice cannot be loaded. Kept for the process.
    static FliteEngine* ForVoice(const std::string& voiceName);

    int SampleRate() const override { return sampleRate_; }
    bool Synthesize(const std::string& utf8Text, std::int32_t rate,
                    const SampleSink& sink) override;
    // The voice's own pace at a stretch of 1, in espeak-ng's words per minute
    // (measured on running text; see bench/README.md).
    double NaturalWordsPerMinute() const { return naturalWordsPerMinute_; }

  private:
    FliteEngine(cst_voice_struct* voice, int sampleRate, double naturalWordsPerMinute)
        : voice_(voice), sampleRate_(sampleRate), naturalWordsPerMinute_(naturalWordsPerMinute) {}
    cst_voice_struct* voice_;
    int sampleRate_;
    double naturalWordsPerMinute_;
};

}  // namespace wl
