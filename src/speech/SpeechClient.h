#pragma once

// SpeechClient: the wrapper the program speaks through.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Gbk.h"
#include "base/Notifier.h"
#include "speech/VoiceServer.h"

namespace wl {

class SpeechClient {
  public:
    // Creates the real server; returns null when none can be made.
    using ServerFactory = std::function<std::unique_ptr<VoiceServer>()>;
    // Number of audio output devices.
    using DeviceCounter = std::function<int()>;

    // appTitle is the caption of the no-device message (UTF-8).
    SpeechClient(ServerFactory factory, DeviceCounter devices, Notifier& notifier,
                 std::string appTitle);

    // Device check ("没有检测到声卡,朗读功能不能启动！"), then create the server,
    // Register(" ", " "), Enabled 1, Speed 150. Errors give false.
    bool Initialize();
    // Speaks text unless the server is speaking.
    void Say(const GbkText& text) { Say(text.Bytes()); }
    // The same for GBK bytes held in a std::string.
    void Say(const std::string& gbkText);
    // Sets the rate unless the server is speaking.
    void SetRate(std::int32_t rate);
    std::int32_t Rate();

    // The server reference (the mute command and the read-aloud button use
    // it directly); null after Release().
    VoiceServer* Server() { return server_.get(); }
    // Drops the server reference (the exit command).
    void Release();

  private:
    ServerFactory factory_;
    DeviceCounter devices_;
    Notifier& notifier_;
    std::string appTitle_;
    std::unique_ptr<VoiceServer> server_;
};

// The real speech of this platform (a SAPI voice on Windows; elsewhere the
// voice voiceId of Voices.h into an audio stream, the default voice when
// voiceId is empty, unknown or not installed) and the real count of audio
// outputs, for the program's SpeechClient.
SpeechClient::ServerFactory RealServerFactory(std::string voiceId = {});
SpeechClient::DeviceCounter RealDeviceCounter();

}  // namespace wl
