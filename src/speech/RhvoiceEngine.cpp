#include "speech/RhvoiceEngine.h"

#include <dlfcn.h>

#include <cctype>
#include <map>

#include "speech/SpeechRate.h"

// RHVoice's core library keeps memory that no pointer the leak checker can
// see refers to (its HTS engine's model data); in a sanitizer build that is
// not ours to report. Unused outside such builds.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libRHVoice_core.so\n"; }

namespace wl {

namespace {

struct OfferedVoice {
    const char* name;
    // The voice's pace at a relative rate of 1 in espeak-ng's words per
    // minute: measured on running text against espeak-ng at 175 words per
    // minute (bench/SpeechBench.cpp, Pace), so that a rate sounds as fast in
    // every voice.
    double naturalWordsPerMinute;
};

// The LGPL English voices of RHVoice's English package, in the order they
// are offered.
constexpr OfferedVoice kOfferedVoices[] = {
    {"bdl", 176.0}, {"clb", 157.0}, {"slt", 178.0}, {"alan", 177.0}};

const OfferedVoice* FindOffered(const std::string& name) {
    for (const OfferedVoice& v : kOfferedVoices) {
        if (name == v.name) return &v;
    }
    return nullptr;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct SynthContext {
    const SpeechEngine::SampleSink* sink;
    int sampleRate = 0;
    bool aborted = false;
};

int OnSampleRate(int sampleRate, void* userData) {
    static_cast<SynthContext*>(userData)->sampleRate = sampleRate;
    return 1;
}

int OnSpeech(const short* samples, unsigned int count, void* userData) {
    auto* ctx = static_cast<SynthContext*>(userData);
    if (ctx->aborted) return 0;
    if (count > 0 && !(*ctx->sink)(reinterpret_cast<const std::int16_t*>(samples), count)) {
        ctx->aborted = true;
        return 0;
    }
    return 1;
}

template <typename Fn>
Fn Symbol(void* handle, const char* name) {
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

}  // namespace

RhvoiceRate RhvoiceRateFor(std::int32_t rate, double naturalWordsPerMinute) {
    const double relative = SpeechWordsPerMinute(rate) / naturalWordsPerMinute;
    return {relative, relative < 1.0 ? int{rhvoice::kSynthFlagDontClipRate} : 0};
}

// ---- RhvoiceLibrary ------------------------------------------------------

std::unique_ptr<RhvoiceLibrary> RhvoiceLibrary::Open(const std::string& file) {
    std::unique_ptr<RhvoiceLibrary> lib(new RhvoiceLibrary);
    lib->handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib->handle_) return nullptr;
    void* h = lib->handle_;
    const auto newTtsEngine = Symbol<rhvoice::NewTtsEngineFn>(h, "RHVoice_new_tts_engine");
    const auto numberOfVoices =
        Symbol<rhvoice::GetNumberOfVoicesFn>(h, "RHVoice_get_number_of_voices");
    const auto voices = Symbol<rhvoice::GetVoicesFn>(h, "RHVoice_get_voices");
    lib->deleteTtsEngine_ = Symbol<rhvoice::DeleteTtsEngineFn>(h, "RHVoice_delete_tts_engine");
    lib->newMessage_ = Symbol<rhvoice::NewMessageFn>(h, "RHVoice_new_message");
    lib->deleteMessage_ = Symbol<rhvoice::DeleteMessageFn>(h, "RHVoice_delete_message");
    lib->speak_ = Symbol<rhvoice::SpeakFn>(h, "RHVoice_speak");
    if (!newTtsEngine || !numberOfVoices || !voices || !lib->deleteTtsEngine_ ||
        !lib->newMessage_ || !lib->deleteMessage_ || !lib->speak_) {
        return nullptr;
    }
    rhvoice::InitParams params{};
    params.callbacks.setSampleRate = OnSampleRate;
    params.callbacks.playSpeech = OnSpeech;
    // Null paths: the data and configuration folders the library was built for.
    lib->engine_ = newTtsEngine(&params);
    if (!lib->engine_) return nullptr;
    const unsigned int n = numberOfVoices(lib->engine_);
    const rhvoice::VoiceInfo* info = voices(lib->engine_);
    for (unsigned int i = 0; info && i < n; ++i) {
        if (info[i].name) lib->voiceNames_.emplace_back(info[i].name);
    }
    return lib;
}

RhvoiceLibrary* RhvoiceLibrary::System() {
    // Deliberately never destroyed: the engine lives until the process ends.
    static RhvoiceLibrary* library = Open("libRHVoice.so.5").release();
    return library;
}

RhvoiceLibrary::~RhvoiceLibrary() {
    if (engine_) deleteTtsEngine_(engine_);
    if (handle_) dlclose(handle_);
}

std::string RhvoiceLibrary::InstalledName(const std::string& lowerName) const {
    for (const std::string& name : voiceNames_) {
        if (Lower(name) == lowerName) return name;
    }
    return {};
}

std::vector<std::string> RhvoiceLibrary::OfferedVoices() const {
    std::vector<std::string> out;
    for (const OfferedVoice& v : kOfferedVoices) {
        if (!InstalledName(v.name).empty()) out.emplace_back(v.name);
    }
    return out;
}

// ---- RhvoiceEngine -------------------------------------------------------

std::unique_ptr<RhvoiceEngine> RhvoiceEngine::Create(RhvoiceLibrary& library,
                                                     const std::string& voiceName) {
    const OfferedVoice* offered = FindOffered(voiceName);
    if (!offered) return nullptr;
    const std::string profile = library.InstalledName(voiceName);
    if (profile.empty()) return nullptr;
    std::unique_ptr<RhvoiceEngine> engine(
        new RhvoiceEngine(library, profile, offered->naturalWordsPerMinute));
    // The sample rate is the voice's own: RHVoice reports it when it speaks.
    std::size_t samples = 0;
    const SampleSink count = [&samples](const std::int16_t*, std::size_t n) {
        samples += n;
        return true;
    };
    if (!engine->Synthesize("a", kDefaultSpeechRate, count) || samples == 0 ||
        engine->sampleRate_ <= 0) {
        return nullptr;
    }
    return engine;
}

RhvoiceEngine* RhvoiceEngine::ForVoice(const std::string& voiceName) {
    static std::mutex lock;
    std::lock_guard guard(lock);
    // Deliberately never destroyed, like the library they use.
    static auto& engines = *new std::map<std::string, std::unique_ptr<RhvoiceEngine>>;
    if (auto it = engines.find(voiceName); it != engines.end()) return it->second.get();
    RhvoiceLibrary* library = RhvoiceLibrary::System();
    auto engine = library ? Create(*library, voiceName) : nullptr;
    return engines.emplace(voiceName, std::move(engine)).first->second.get();
}

bool RhvoiceEngine::Synthesize(const std::string& utf8Text, std::int32_t rate,
                               const SampleSink& sink) {
    std::lock_guard lock(library_.lock_);
    SynthContext ctx{&sink};
    const RhvoiceRate r = RhvoiceRateFor(rate, naturalWordsPerMinute_);
    rhvoice::SynthParams params{};
    params.voiceProfile = profile_.c_str();
    params.relativeRate = r.relativeRate;
    params.relativePitch = 1.0;
    params.relativeVolume = 1.0;
    params.flags = r.flags;
    rhvoice::Message message = library_.newMessage_(library_.engine_, utf8Text.c_str(),
                                                    static_cast<unsigned int>(utf8Text.size()),
                                                    rhvoice::kMessageText, &params, &ctx);
    if (!message) return false;
    const bool ok = library_.speak_(message) != 0 || ctx.aborted;
    library_.deleteMessage_(message);
    if (ctx.sampleRate > 0) {
        if (sampleRate_ == 0) sampleRate_ = ctx.sampleRate;
    }
    return ok;
}

}  // namespace wl
