/*
 * Builds a factory that makes a SynthServer speaking with the engine of the resolved voice id, and
 * a counter of Qt's audio outputs.
 */
#include <QAudioDevice>
#include <QMediaDevices>
#include <utility>

#include "speech/SpeechClient.h"
#include "speech/SynthServer.h"
#include "speech/VoiceEngines.h"
#include "speech/Voices.h"

namespace wl {

SpeechClient::ServerFactory RealServerFactory(std::string voiceId) {
    // Each call resolves the captured id again.
    return [voiceId = std::move(voiceId)]() -> std::unique_ptr<VoiceServer> {
        return SynthServer::Create(EngineForVoice(ResolveVoiceId(voiceId)));
    };
}

SpeechClient::DeviceCounter RealDeviceCounter() {
    return [] { return static_cast<int>(QMediaDevices::audioOutputs().size()); };
}

}  // namespace wl
