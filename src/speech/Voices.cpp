/*
 * Maps the known voice ids to their engines and derives the default voice and the offered list
 * from which engines answer here. EngineForVoice accepts only ids listed in kKnownVoices, then
 * dispatches on the id's prefix, passing the rest as the engine's voice name; DefaultVoiceId and
 * AvailableVoices both probe engines through it, and AvailableVoices keeps its first answer for
 * the process.
 */
#include "speech/Voices.h"

#include <algorithm>

#include "speech/EspeakEngine.h"
#include "speech/FliteEngine.h"
#include "speech/RhvoiceEngine.h"
#include "speech/VoiceEngines.h"

namespace wl {

namespace {

// Clearest first, as measured by bench/intelligibility (bench/README.md).
const std::vector<VoiceChoice> kKnownVoices = {
    {"rhvoice-bdl", "美式男声"},       {"rhvoice-clb", "美式女声"},
    {"rhvoice-slt", "美式女声 2"},     {"flite-rms", "美式男声 (flite)"},
    {"flite-awb", "英式男声 (flite)"}, {"flite-slt", "美式女声 (flite)"},
    {"rhvoice-alan", "英式男声"},      {"espeak-en-us", "美式 (eSpeak)"},
    {"espeak-en-gb", "英式 (eSpeak)"},
};

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

const std::vector<VoiceChoice>& KnownVoices() { return kKnownVoices; }

SpeechEngine* EngineForVoice(const std::string& id) {
    if (std::none_of(kKnownVoices.begin(), kKnownVoices.end(),
                     [&id](const VoiceChoice& v) { return v.id == id; })) {
        return nullptr;
    }
    // substr(8) drops "rhvoice-": "rhvoice-bdl" asks for "bdl"; "flite-" is 6 characters.
    if (StartsWith(id, "rhvoice-")) return RhvoiceEngine::ForVoice(id.substr(8));
    if (StartsWith(id, "flite-")) return FliteEngine::ForVoice(id.substr(6));
    // espeak-ng's British English voice is its plain "en".
    if (id == "espeak-en-gb") return EspeakEngine::ForVoice("en");
    // Checked after espeak-en-gb, which would otherwise ask for "en-gb": "espeak-en-us" asks for
    // "en-us".
    if (StartsWith(id, "espeak-")) return EspeakEngine::ForVoice(id.substr(7));
    return nullptr;
}

std::string DefaultVoiceId() {
    for (const char* id : {"rhvoice-bdl", "flite-rms", "espeak-en-us"}) {
        if (EngineForVoice(id)) return id;
    }
    // Failing the preferred three, the first known voice that can speak; empty when none can.
    for (const VoiceChoice& v : kKnownVoices) {
        if (EngineForVoice(v.id)) return v.id;
    }
    return {};
}

std::vector<VoiceChoice> AvailableVoices() {
    // Built on the first call only, so later installs are not seen.
    static const std::vector<VoiceChoice> available = [] {
        const std::string defaultId = DefaultVoiceId();
        std::vector<VoiceChoice> out;
        for (const VoiceChoice& v : kKnownVoices) {
            if (v.id == defaultId) {
                // The default goes to the front; the rest keep the clearest-first order.
                out.insert(out.begin(), v);
            } else if (EngineForVoice(v.id)) {
                out.push_back(v);
            }
        }
        return out;
    }();
    return available;
}

std::string ResolveVoiceId(const std::string& id) {
    // An empty or unknown id also falls back to the default.
    return EngineForVoice(id) ? id : DefaultVoiceId();
}

}  // namespace wl
