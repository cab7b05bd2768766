#pragma once

// The speech server: exactly the operations the program calls. Every
// operation may throw (std::exception) when the server fails.

#include <cstdint>
#include <string>

namespace wl {

class VoiceServer {
  public:
    virtual ~VoiceServer() = default;

    virtual void Register(const std::string& site, const std::string& application) = 0;
    // Starts speaking text (UTF-8) in the background and returns at once.
    virtual void Speak(const std::string& text, std::int32_t flags) = 0;
    virtual void AudioPause() = 0;
    virtual void AudioResume() = 0;
    virtual std::int32_t Speed() const = 0;  // rate in the server's units
    virtual void SetSpeed(std::int32_t rate) = 0;
    virtual void SetEnabled(std::int32_t enabled) = 0;
    // True from Speak until the last sample has been played; a paused server
    // with speech pending stays speaking.
    virtual bool IsSpeaking() const = 0;
};

}  // namespace wl
