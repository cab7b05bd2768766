#pragma once

// The SAPI voices installed on this machine: the voice tokens of SAPI's own
// category (SPCAT_VOICES) and, where the system has it, of the OneCore
// category (the voices Windows 10 and later install through Settings >
// Time & language > Speech). Each token's "Language" attribute gives its
// languages. The catalogue holds the tokens so that the chosen one can be
// handed to a voice. COM must be initialised on the calling thread.

#include <string>
#include <vector>

#include "speech/VoiceCatalogue.h"

struct ISpObjectToken;

namespace wl {

class SapiVoiceCatalogue final : public VoiceCatalogue {
  public:
    // The registry paths of the two categories, as SAPI spells them.
    static const wchar_t* const kSapiVoices;
    static const wchar_t* const kOneCoreVoices;

    // Enumerates the voice tokens of each category in order; a category that
    // does not exist or cannot be enumerated adds nothing.
    explicit SapiVoiceCatalogue(const std::vector<std::wstring>& categories = {kSapiVoices,
                                                                               kOneCoreVoices});
    ~SapiVoiceCatalogue() override;
    SapiVoiceCatalogue(const SapiVoiceCatalogue&) = delete;
    SapiVoiceCatalogue& operator=(const SapiVoiceCatalogue&) = delete;

    std::vector<InstalledVoice> Voices() const override { return voices_; }
    // The token of the voice with that id; null when there is none. The
    // catalogue keeps its reference.
    ISpObjectToken* Token(const std::string& id) const;

  private:
    void AddCategory(const std::wstring& category);

    std::vector<InstalledVoice> voices_;
    std::vector<ISpObjectToken*> tokens_;  // parallel to voices_
};

}  // namespace wl
