#pragma once

// A synthesiser behind the speech server: turns text into 16-bit mono
// samples at its own fixed sample rate, on the calling thread. Every engine
// serialises its own calls, so one engine may be shared by several servers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wl {

class SpeechEngine {
  public:
    // Receives each block of samples as it is produced; returns false to
    // abort the synthesis.
    using SampleSink = std::function<bool(const std::int16_t* samples, std::size_t count)>;

    virtual ~SpeechEngine() = default;

    virtual int SampleRate() const = 0;
    // Synthesises text (UTF-8) at rate (server units, 30..200, clamped),
    // handing the samples to sink while they are produced. Blocks until
    // done. False when the synthesiser reports an error.
    virtual bool Synthesize(const std::string& utf8Text, std::int32_t rate,
                            const SampleSink& sink) = 0;

    // The whole synthesis as one block of samples (empty on error).
    std::vector<std::int16_t> SynthesizeAll(const std::string& utf8Text, std::int32_t rate) {
        std::vector<std::int16_t> out;
        const SampleSink collect = [&out](const std::int16_t* samples, std::size_t count) {
            out.insert(out.end(), samples, samples + count);
            return true;
        };
        if (!Synthesize(utf8Text, rate, collect)) out.clear();
        return out;
    }
};

}  // namespace wl
