/*
 * Maps a Settings value onto the "DictDB" section of an IniFile and back. ReadValues takes every
 * missing key's value from a default-constructed Settings, so the defaults live only in the
 * struct. Each write method sets its keys and then calls Save, so changes reach the file at once.
 * Some reads catch std::exception and return false or empty; ReadDelayMeaning lets it propagate.
 */
#include "player/Settings.h"

#include <exception>

namespace wl {

namespace {
const std::string kSection = "DictDB";
}

std::uint8_t AlphaToOpacity(std::int32_t alpha) {
    // Keeps the low byte of the 32-bit pattern: 175 gives 175, 300 gives 44, and -1 gives 255.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(alpha) & 0xFFU);
}

SettingsFile::SettingsFile(const std::string& path) : ini_(path) {}

Settings SettingsFile::ReadValues() const {
    // Only used as the source of fallbacks for keys that are missing.
    const Settings d;
    Settings s;
    s.bookName = ini_.ReadString(kSection, "DBName", d.bookName);
    s.wordIndex = ini_.ReadInteger(kSection, "DBIndex", d.wordIndex);
    s.playMode = ini_.ReadInteger(kSection, "PlayMode", d.playMode);
    s.playInterval = ini_.ReadInteger(kSection, "PlaySpeed", d.playInterval);
    s.repeatCount = ini_.ReadInteger(kSection, "ReplayCount", d.repeatCount);
    s.speechRate = ini_.ReadInteger(kSection, "PlaySpeakSpeed", d.speechRate);
    s.alpha = ini_.ReadInteger(kSection, "Alpha", d.alpha);
    return s;
}

bool SettingsFile::ReadDelayMeaning() const { return ini_.ReadBool(kSection, "SlowComm", false); }

std::string SettingsFile::ReadVoice() const { return ini_.ReadString(kSection, "Voice", ""); }

bool SettingsFile::ReadSkipKnown() const {
    // Any exception from parsing the text becomes false, so a malformed SkipKnown line cannot stop
    // start-up.
    try {
        return ini_.ReadBool(kSection, "SkipKnown", false);
    } catch (const std::exception&) {
        return false;
    }
}

bool SettingsFile::ReadScreenCapture() const {
    try {
        return ini_.ReadBool(kSection, "ScreenCapture", false);
    } catch (const std::exception&) {
        return false;
    }
}

void SettingsFile::WriteScreenCapture(bool on) {
    // "1" here and "-1" in Write are both non-zero numbers, so either reads back as on.
    ini_.WriteString(kSection, "ScreenCapture", on ? "1" : "0");
    ini_.Save();
}

std::string SettingsFile::ReadFolder(const char* key) const {
    try {
        return ini_.ReadString(kSection, key, "");
    } catch (const std::exception&) {
        return {};
    }
}

void SettingsFile::WriteFolder(const char* key, const std::string& folder) {
    ini_.WriteString(kSection, key, folder);
    ini_.Save();
}

void SettingsFile::Write(const Settings& s, bool withSpeech) {
    ini_.WriteString(kSection, "DbName", s.bookName);
    ini_.WriteInteger(kSection, "DBIndex", s.wordIndex);
    ini_.WriteInteger(kSection, "PlayMode", s.playMode);
    ini_.WriteInteger(kSection, "PlaySpeed", s.playInterval);
    ini_.WriteInteger(kSection, "ReplayCount", s.repeatCount);
    ini_.WriteInteger(kSection, "Alpha", s.alpha);
    // Without withSpeech, an existing PlaySpeakSpeed line keeps its old value.
    if (withSpeech) ini_.WriteInteger(kSection, "PlaySpeakSpeed", s.speechRate);
    ini_.WriteString(kSection, "SlowComm", s.delayMeaning ? "-1" : "0");
    ini_.WriteString(kSection, "SkipKnown", s.skipKnown ? "-1" : "0");
    // An empty voice writes nothing, so a Voice key already in the file is left as it was.
    if (!s.voice.empty()) ini_.WriteString(kSection, "Voice", s.voice);
    // One Save after all the keys are set, so the file changes once rather than per key.
    ini_.Save();
}

}  // namespace wl
