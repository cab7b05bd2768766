/*
 * Reads and writes the player's settings in the "DictDB" section of an ini file, and each missing
 * key falls back to the value of a fresh Settings.
 */
#include "app/logic/Settings.h"

namespace wl {

namespace {
const std::string kSection = "DictDB";
}

std::uint8_t AlphaToOpacity(std::int32_t alpha) {
    // Only the low byte is kept: 255 gives 255, 256 gives 0, and -1 gives 255.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(alpha) & 0xFFU);
}

SettingsFile::SettingsFile(const std::string& path) : ini_(path) {}

Settings SettingsFile::ReadValues() const {
    // A default-constructed Settings supplies each fallback value.
    const Settings d;
    Settings s;
    s.DBName = ini_.ReadString(kSection, "DBName", d.DBName);
    s.DBIndex = ini_.ReadInteger(kSection, "DBIndex", d.DBIndex);
    s.PlayMode = ini_.ReadInteger(kSection, "PlayMode", d.PlayMode);
    s.PlaySpeed = ini_.ReadInteger(kSection, "PlaySpeed", d.PlaySpeed);
    s.ReplayCount = ini_.ReadInteger(kSection, "ReplayCount", d.ReplayCount);
    s.PlaySpeakSpeed = ini_.ReadInteger(kSection, "PlaySpeakSpeed", d.PlaySpeakSpeed);
    s.Alpha = ini_.ReadInteger(kSection, "Alpha", d.Alpha);
    return s;
}

bool SettingsFile::ReadSlowComm() const { return ini_.ReadBool(kSection, "SlowComm", false); }

void SettingsFile::Write(const Settings& s, bool withSpeech) {
    ini_.WriteString(kSection, "DbName", s.DBName);
    ini_.WriteInteger(kSection, "DBIndex", s.DBIndex);
    ini_.WriteInteger(kSection, "PlayMode", s.PlayMode);
    ini_.WriteInteger(kSection, "PlaySpeed", s.PlaySpeed);
    ini_.WriteInteger(kSection, "ReplayCount", s.ReplayCount);
    ini_.WriteInteger(kSection, "Alpha", s.Alpha);
    // PlaySpeakSpeed is written only when withSpeech is true; otherwise the file keeps its earlier
    // value.
    if (withSpeech) ini_.WriteInteger(kSection, "PlaySpeakSpeed", s.PlaySpeakSpeed);
    // SlowComm is stored as "-1" for true and "0" for false.
    ini_.WriteString(kSection, "SlowComm", s.SlowComm ? "-1" : "0");
    // Changes reach the file only at Save, after all keys are set.
    ini_.Save();
}

}  // namespace wl
