#include "speech/EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace wl {

namespace {

// Milliseconds of audio per callback block: small, so playback can start
// while the rest of a word is still being synthesised.
constexpr int kBlockMs = 50;

std::mutex& EngineLock() {
    static std::mutex lock;
    return lock;
}

struct SynthContext {
    const EspeakEngine::SampleSink* sink;
    bool aborted = false;
};

int OnSamples(short* wav, int count, espeak_EVENT* events) {
    // Every event of one synthesis carries the user_data given to espeak_Synth.
    auto* ctx = events ? static_cast<SynthContext*>(events[0].user_data) : nullptr;
    if (!ctx) return 0;
    if (wav && count > 0 && !ctx->aborted &&
        !(*ctx->sink)(reinterpret_cast<const std::int16_t*>(wav),
                      static_cast<std::size_t>(count))) {
        ctx->aborted = true;
    }
    return ctx->aborted ? 1 : 0;
}

}  // namespace

// The rate's pace is given in espeak-ng's own terms.
static_assert(kSlowestWordsPerMinute == espeakRATE_MINIMUM);
static_assert(kNormalWordsPerMinute == espeakRATE_NORMAL);

int EspeakWordsPerMinute(std::int32_t rate) { return SpeechWordsPerMinute(rate); }

EspeakEngine* EspeakEngine::Instance() {
    static EspeakEngine* instance = []() -> EspeakEngine* {
        std::lock_guard lock(EngineLock());
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBlockMs, nullptr,
                                           espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0) return nullptr;
        if (espeak_SetVoiceByName("en-us") != EE_OK) {
            espeak_Terminate();
            return nullptr;
        }
        espeak_SetSynthCallback(OnSamples);
        // Deliberately never destroyed: espeak-ng lives until the process ends.
        return new EspeakEngine(rate);
    }();
    return instance;
}

bool EspeakEngine::Synthesize(const std::string& utf8Text, std::int32_t rate,
                              const SampleSink& sink) {
    std::lock_guard lock(EngineLock());
    SynthContext ctx{&sink};
    if (espeak_SetParameter(espeakRATE, EspeakWordsPerMinute(rate), 0) != EE_OK) return false;
    const espeak_ERROR err = espeak_Synth(utf8Text.c_str(), utf8Text.size() + 1, 0, POS_CHARACTER,
                                          0, espeakCHARS_UTF8, nullptr, &ctx);
    return err == EE_OK;
}

std::vector<std::int16_t> EspeakEngine::Synthesize(const std::string& utf8Text, std::int32_t rate) {
    std::vector<std::int16_t> out;
    const SampleSink collect = [&out](const std::int16_t* samples, std::size_t count) {
        out.insert(out.end(), samples, samples + count);
        return true;
    };
    if (!Synthesize(utf8Text, rate, collect)) out.clear();
    return out;
}

}  // namespace wl
