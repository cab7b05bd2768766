#include <windows.h>
// windows.h first: mmsystem.h relies on its types.
#include <mmsystem.h>

#include "speech/SapiServer.h"
#include "speech/SpeechClient.h"
#include "speech/Voices.h"

namespace wl {

namespace {
constexpr const char* kSapiVoiceId = "sapi";
}  // namespace

// One choice on Windows: the English SAPI voice the server picks.
std::vector<VoiceChoice> AvailableVoices() { return {{kSapiVoiceId, "系统语音 (SAPI)"}}; }

std::string DefaultVoiceId() { return kSapiVoiceId; }

std::string ResolveVoiceId(const std::string&) { return kSapiVoiceId; }

SpeechClient::ServerFactory RealServerFactory(std::string) {
    return []() -> std::unique_ptr<VoiceServer> { return SapiServer::Create(); };
}

SpeechClient::DeviceCounter RealDeviceCounter() {
    return [] { return static_cast<int>(waveOutGetNumDevs()); };
}

}  // namespace wl
