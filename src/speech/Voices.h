#pragma once

// The voices this build offers on this machine, for the voice setting and
// for making the real speech server. Plain C++ (no Qt in the interface).
//
// A voice id is stable for config.ini: "rhvoice-bdl", "rhvoice-clb",
// "rhvoice-slt", "rhvoice-alan" (when the learner installed RHVoice's English
// voices), "flite-rms", "flite-slt", "flite-awb", "espeak-en-us",
// "espeak-en-gb" on Linux; "sapi" on Windows (an English SAPI voice,
// VoiceCatalogue.h).

#include <string>
#include <vector>

namespace wl {

struct VoiceChoice {
    std::string id;       // stable key for config.ini
    std::string caption;  // shown to the learner (UTF-8), e.g. "美式男声"
};

// The voices that can speak here: the default first, then the others,
// clearest first (as measured in bench/).
// Engines are looked at once per process; the list does not change while the
// program runs.
std::vector<VoiceChoice> AvailableVoices();
// The voice used when none is chosen or the chosen one is not available:
// RHVoice bdl when installed, else flite rms, else espeak-ng en-us.
std::string DefaultVoiceId();
// id when it is an available voice, otherwise the default.
std::string ResolveVoiceId(const std::string& id);

}  // namespace wl
