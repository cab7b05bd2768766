#include <QAudioDevice>
#include <QMediaDevices>

#include "speech/EspeakServer.h"
#include "speech/Speech.h"

namespace wl {

TSpeech::ServerFactory RealServerFactory() {
    return []() -> std::unique_ptr<VoiceServer> { return EspeakServer::Create(); };
}

TSpeech::DeviceCounter RealDeviceCounter() {
    return [] { return static_cast<int>(QMediaDevices::audioOutputs().size()); };
}

}  // namespace wl
