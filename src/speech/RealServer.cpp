#include <QAudioDevice>
#include <QMediaDevices>

#include "speech/EspeakServer.h"
#include "speech/SpeechClient.h"

namespace wl {

SpeechClient::ServerFactory RealServerFactory() {
    return []() -> std::unique_ptr<VoiceServer> { return EspeakServer::Create(); };
}

SpeechClient::DeviceCounter RealDeviceCounter() {
    return [] { return static_cast<int>(QMediaDevices::audioOutputs().size()); };
}

}  // namespace wl
