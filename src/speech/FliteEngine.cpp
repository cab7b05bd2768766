#include "speech/FliteEngine.h"

#include <flite/flite.h>

#include <map>
#include <memory>
#include <mutex>

#include "speech/SpeechRate.h"

extern "C" {
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
}

namespace wl {

namespace {

std::mutex& EngineLock() {
    static std::mutex lock;
    return lock;
}

struct FliteVoice {
    const char* name;
    cst_voice* (*Register)(const char*);
    // The voice's pace at a stretch of 1 in espeak-ng's words per minute:
    // measured on running text against espeak-ng at 175 words per minute
    // (bench/SpeechBench.cpp, Pace), so that a rate sounds as fast in every
    // voice.
    double naturalWordsPerMinute;
};

constexpr FliteVoice kVoices[] = {
    {"rms", register_cmu_us_rms, 155.0},
    {"slt", register_cmu_us_slt, 173.0},
    {"awb", register_cmu_us_awb, 172.0},
};

struct SynthContext {
    const SpeechEngine::SampleSink* sink;
    bool delivered = false;
    bool aborted = false;
};

// flite's streaming callback: hands each new stretch of the growing wave on.
int OnChunk(const cst_wave* wave, int start, int size, int, cst_audio_streaming_info* info) {
    auto* ctx = static_cast<SynthContext*>(info->userdata);
    if (ctx->aborted) return CST_AUDIO_STREAM_STOP;
    if (wave && size > 0) {
        ctx->delivered = true;
        if (!(*ctx->sink)(reinterpret_cast<const std::int16_t*>(wave->samples + start),
                          static_cast<std::size_t>(size))) {
            ctx->aborted = true;
            return CST_AUDIO_STREAM_STOP;
        }
    }
    return CST_AUDIO_STREAM_CONT;
}

}  // namespace

double FliteDurationStretch(std::int32_t rate, double naturalWordsPerMinute) {
    return naturalWordsPerMinute / SpeechWordsPerMinute(rate);
}

FliteEngine* FliteEngine::ForVoice(const std::string& voiceName) {
    std::lock_guard lock(EngineLock());
    // Deliberately never destroyed: the voices live until the process ends.
    static auto& engines = *new std::map<std::string, std::unique_ptr<FliteEngine>>;
    if (auto it = engines.find(voiceName); it != engines.end()) return it->second.get();
    static const bool initialised = [] {
        flite_init();
        return true;
    }();
    (void)initialised;
    std::unique_ptr<FliteEngine> engine;
    for (const FliteVoice& v : kVoices) {
        if (voiceName != v.name) continue;
        cst_voice* voice = v.Register(nullptr);
        if (!voice) break;
        // The sample rate is the voice's own: read it from a short synthesis.
        cst_wave* probe = flite_text_to_wave("a", voice);
        const int sampleRate = probe ? probe->sample_rate : 0;
        delete_wave(probe);
        if (sampleRate > 0)
            engine.reset(new FliteEngine(voice, sampleRate, v.naturalWordsPerMinute));
        break;
    }
    return engines.emplace(voiceName, std::move(engine)).first->second.get();
}

bool FliteEngine::Synthesize(const std::string& utf8Text, std::int32_t rate,
                             const SampleSink& sink) {
    std::lock_guard lock(EngineLock());
    SynthContext ctx{&sink};
    cst_audio_streaming_info* info = new_audio_streaming_info();
    info->asc = OnChunk;
    info->userdata = &ctx;
    feat_set(voice_->features, "streaming_info", audio_streaming_info_val(info));
    feat_set_float(voice_->features, "duration_stretch",
                   static_cast<float>(FliteDurationStretch(rate, naturalWordsPerMinute_)));
    cst_wave* wave = flite_text_to_wave(utf8Text.c_str(), voice_);
    // The voice keeps the feature (and frees the info with it); take it off so
    // that no later synthesis calls back into this finished one.
    feat_remove(voice_->features, "streaming_info");
    const bool ok = wave != nullptr;
    // A voice that does not stream hands the whole wave over at the end.
    if (ok && !ctx.delivered && !ctx.aborted && wave->num_samples > 0) {
        sink(reinterpret_cast<const std::int16_t*>(wave->samples),
             static_cast<std::size_t>(wave->num_samples));
    }
    delete_wave(wave);
    return ok;
}

}  // namespace wl
