#include <windows.h>
// windows.h first: mmsystem.h relies on its types.
#include <mmsystem.h>

#include "speech/SapiServer.h"
#include "speech/SpeechClient.h"

namespace wl {

SpeechClient::ServerFactory RealServerFactory() {
    return []() -> std::unique_ptr<VoiceServer> { return SapiServer::Create(); };
}

SpeechClient::DeviceCounter RealDeviceCounter() {
    return [] { return static_cast<int>(waveOutGetNumDevs()); };
}

}  // namespace wl
