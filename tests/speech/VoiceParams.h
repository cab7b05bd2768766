#pragma once

// The table of voices the speech tests run over: every voice id this build
// knows (Voices.h); a test skips a voice not installed on the machine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech/VoiceEngines.h"

namespace wl {

inline std::vector<std::string> KnownVoiceIds() {
    std::vector<std::string> ids;
    for (const VoiceChoice& v : KnownVoices()) ids.push_back(v.id);
    return ids;
}

// The voice id as a test name ("flite_rms").
inline std::string VoiceTestName(const ::testing::TestParamInfo<std::string>& voice) {
    std::string name = voice.param;
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

}  // namespace wl
