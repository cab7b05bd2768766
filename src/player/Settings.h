#pragma once

// The settings file data/config.ini, section "DictDB".

#include <cstdint>
#include <string>

#include "base/IniFile.h"

namespace wl {

struct Settings {
    std::string bookName = "gre";
    std::int32_t wordIndex = 1;
    std::int32_t playMode = 0;
    std::int32_t playInterval = 3000;
    std::int32_t repeatCount = 0;
    std::int32_t speechRate = 150;
    std::int32_t alpha = 175;  // as stored; the opacity is its low 8 bits
    bool delayMeaning = false;
    bool skipKnown = false;  // "跳过熟词", key "SkipKnown"
    std::string voice;       // the voice's id, key "Voice"; empty: the default voice
};

// The opacity the bar takes from an "Alpha" value: its low 8 bits.
std::uint8_t AlphaToOpacity(std::int32_t alpha);

class SettingsFile {
  public:
    // Reads path when it exists (IoError when it exists but cannot be read).
    explicit SettingsFile(const std::string& path);

    // Start-up reads, in this order: DBName, DBIndex, PlayMode, PlaySpeed,
    // ReplayCount, PlaySpeakSpeed, Alpha. Missing or unreadable integers give
    // their defaults. The delayed-meaning switch is not read here.
    Settings ReadValues() const;
    // The delayed-meaning switch, key "SlowComm": missing gives false; throws
    // ConvertError for a text that is neither a number nor True/False.
    bool ReadDelayMeaning() const;
    // The known-word switch, key "SkipKnown": a number other than 0 or
    // True switches it on; anything else, or no key, leaves it off. Never
    // throws.
    bool ReadSkipKnown() const;
    // The chosen voice, key "Voice"; empty when none was chosen.
    std::string ReadVoice() const;
    // The screen capture switch, key "ScreenCapture": a number other than 0
    // or True switches it on; anything else, or no key, leaves it off (as
    // screen capture reads it). Never throws.
    bool ReadScreenCapture() const;

    // The exit command: writes DbName, DBIndex, PlayMode, PlaySpeed,
    // ReplayCount, Alpha, PlaySpeakSpeed (only when withSpeech), the
    // delayed-meaning switch as "SlowComm" ("-1"/"0"), the known-word switch
    // as "SkipKnown" ("-1"/"0"), the voice as "Voice" when one was chosen
    // (no key otherwise), keeping every other line, and saves
    // atomically (IoError).
    void Write(const Settings& s, bool withSpeech);
    // Writes the screen capture switch as "ScreenCapture" ("1"/"0"), keeping
    // every other line, and saves atomically (IoError).
    void WriteScreenCapture(bool on);
    // The folder a file dialog used last (file name bytes) under key; empty
    // when there is none. Never throws.
    std::string ReadFolder(const char* key) const;
    // Writes it, keeping every other line, and saves atomically (IoError).
    void WriteFolder(const char* key, const std::string& folder);

  private:
    IniFile ini_;
};

}  // namespace wl
