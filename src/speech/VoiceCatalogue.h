#pragma once

// The voices a speech system has installed, and the choice of the English
// voice the bar speaks with. Plain C++: the SAPI code implements the
// catalogue (win32/SapiVoiceCatalogue.h); the choice is tested everywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl {

struct InstalledVoice {
    std::string id;                        // the system's key for the voice (a token id)
    std::string name;                      // its description, UTF-8
    std::vector<std::uint16_t> languages;  // Windows language ids (LCIDs), e.g. 0x409
};

class VoiceCatalogue {
  public:
    virtual ~VoiceCatalogue() = default;
    // Every installed voice, in the system's order.
    virtual std::vector<InstalledVoice> Voices() const = 0;
};

// A voice token's "Language" attribute: hexadecimal LCIDs separated by ';'
// ("409", "804;409"), blanks around each allowed. Items that are not a hex
// number of at most four digits are left out.
std::vector<std::uint16_t> ParseVoiceLanguages(const std::string& attribute);

// The English voices in the order to try them: those that list US English
// (0x409), then British English (0x809), then any other English (primary
// language 0x09); the list's order among equals. A voice that also lists
// another language (a Chinese voice that reads English too) comes after all
// English-only voices, in the same order; voices without English are left
// out.
std::vector<InstalledVoice> EnglishVoicesInOrder(const std::vector<InstalledVoice>& voices);

// The English voice to speak with: the first of EnglishVoicesInOrder.
// Nothing when no voice is English, whatever else is installed.
std::optional<InstalledVoice> ChooseEnglishVoice(const std::vector<InstalledVoice>& voices);

}  // namespace wl
