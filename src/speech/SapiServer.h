#pragma once

// The speech server of Windows: one SAPI 5 voice (ISpVoice), which
// synthesises and plays on threads of its own. Every VoiceServer operation
// runs on the GUI thread and returns at once.
//
// The observable rules are those of the Linux server: Speak queues the text
// behind what is still being said; AudioPause holds the voice, with what is
// pending, until AudioResume (a second pause needs no second resume);
// "speaking" lasts from Speak until the voice has finished all queued text,
// and a paused voice with text pending stays speaking. The rate is kept in
// the server's units, so Speed returns exactly what SetSpeed set (clamped to
// 30..200); the voice gets SapiRate of it (SpeechRate.h).
//
// No Qt: COM is initialised on the calling thread by Create and released with
// the server. Failing SAPI calls throw std::runtime_error.

#include <cstdint>
#include <memory>
#include <string>

#include "speech/SpeechRate.h"
#include "speech/VoiceServer.h"

struct ISpVoice;

namespace wl {

class SapiServer final : public VoiceServer {
  public:
    // Speaks with the English voice ChooseEnglishVoice picks from SAPI's and
    // OneCore's voices. Null when no voice can be made: SAPI missing, no
    // English voice installed, or a voice that cannot speak (its status or
    // rate cannot be set or read).
    static std::unique_ptr<SapiServer> Create();
    // Stops any speech at once and releases the voice.
    ~SapiServer() override;

    SapiServer(const SapiServer&) = delete;
    SapiServer& operator=(const SapiServer&) = delete;

    void Register(const std::string& site, const std::string& application) override;
    // Flags are accepted and ignored: text is always read as plain UTF-8 (no
    // SAPI markup).
    void Speak(const std::string& text, std::int32_t flags) override;
    void AudioPause() override;
    void AudioResume() override;
    std::int32_t Speed() const override { return rate_; }
    // Rates outside 30..200 are clamped.
    void SetSpeed(std::int32_t rate) override;
    // 0 disables Speak (the text is dropped); any other value enables it.
    void SetEnabled(std::int32_t enabled) override;
    bool IsSpeaking() const override;

  private:
    SapiServer(ISpVoice* voice, bool comInitialized);

    ISpVoice* voice_;
    bool comInitialized_;
    std::int32_t rate_ = kDefaultSpeechRate;
    bool enabled_ = true;
    bool paused_ = false;
};

}  // namespace wl
