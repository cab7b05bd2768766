#include "speech/EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "speech/SpeechRate.h"

namespace wl {

namespace {

// Milliseconds of audio per callback block: small, so playback can start
// while the rest of a word is still being synthesised.
constexpr int kBlockMs = 50;

std::mutex& EngineLock() {
    static std::mutex lock;
    return lock;
}

// The sample rate after espeak_Initialize (0: failed); under EngineLock.
int InitializedRate() {
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBlockMs, nullptr,
                                        espeakINITIALIZE_DONT_EXIT);
        return r > 0 ? r : 0;
    }();
    return rate;
}

// The voice espeak-ng speaks with now; under EngineLock.
std::string& CurrentVoice() {
    static std::string voice;
    return voice;
}

bool UseVoice(const std::string& name) {
    if (CurrentVoice() == name) return true;
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK) return false;
    CurrentVoice() = name;
    return true;
}

struct SynthContext {
    const SpeechEngine::SampleSink* sink;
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

EspeakEngine* EspeakEngine::ForVoice(const std::string& voiceName) {
    std::lock_guard lock(EngineLock());
    // Deliberately never destroyed: espeak-ng lives until the process ends.
    static auto& engines = *new std::map<std::string, std::unique_ptr<EspeakEngine>>;
    if (auto it = engines.find(voiceName); it != engines.end()) return it->second.get();
    std::unique_ptr<EspeakEngine> engine;
    const int rate = InitializedRate();
    if (rate > 0 && UseVoice(voiceName)) {
        espeak_SetSynthCallback(OnSamples);
        engine.reset(new EspeakEngine(rate, voiceName));
    }
    return engines.emplace(voiceName, std::move(engine)).first->second.get();
}

bool EspeakEngine::Synthesize(const std::string& utf8Text, std::int32_t rate,
                              const SampleSink& sink) {
    std::lock_guard lock(EngineLock());
    SynthContext ctx{&sink};
    if (!UseVoice(voiceName_)) return false;
    if (espeak_SetParameter(espeakRATE, EspeakWordsPerMinute(rate), 0) != EE_OK) return false;
    const espeak_ERROR err = espeak_Synth(utf8Text.c_str(), utf8Text.size() + 1, 0, POS_CHARACTER,
                                          0, espeakCHARS_UTF8, nullptr, &ctx);
    return err == EE_OK;
}

}  // namespace wl
