#pragma once

// The synthesiser behind each voice id of Voices.h (not on Windows), for
// the real server, tests and benchmarks.

#include <string>
#include <vector>

#include "speech/Voices.h"

namespace wl {

class SpeechEngine;

// The engine of voice id (Voices.h); null when the id is unknown or the
// voice cannot speak on this machine. Engines live until the process ends.
SpeechEngine* EngineForVoice(const std::string& id);

// Every voice id this build knows, clearest first, with its caption, whether
// installed here or not.
const std::vector<VoiceChoice>& KnownVoices();

}  // namespace wl
