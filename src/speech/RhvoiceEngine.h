#pragma once

// RHVoice as a SpeechEngine. The library (libRHVoice.so.5, from the
// learner's own installation) is loaded at run time, so the program builds
// and runs without it. Only the English voices whose licence allows any use
// are offered: bdl (US male), clb and slt (US female) and alan (Scottish
// male), all LGPL; the package's other voices are never used.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "speech/RhvoiceApi.h"
#include "speech/SpeechEngine.h"

namespace wl {

// How RHVoice is told a rate: a factor on the voice's default pace, plus
// whether its clipping to the voice's own range (about half to double
// speed) must be switched off.
struct RhvoiceRate {
    double relativeRate;
    int flags;
};

// Speech rate in the server's units to RHVoice's relative rate for a voice
// whose normal pace is naturalWordsPerMinute: SpeechWordsPerMinute(rate) /
// natural. Below the normal pace the don't-clip-rate flag is set, because
// RHVoice would otherwise hold the slowest rates at half speed. Rates
// outside 30..200 are clamped first.
RhvoiceRate RhvoiceRateFor(std::int32_t rate, double naturalWordsPerMinute);

// The loaded library with its one synthesis engine. Its calls are
// serialised by one lock.
class RhvoiceLibrary {
  public:
    // Loads file (a name for the dynamic loader or a path) and starts
    // RHVoice with its installed data. Null when the file cannot be loaded,
    // lacks the functions used, or RHVoice cannot start.
    static std::unique_ptr<RhvoiceLibrary> Open(const std::string& file);
    // libRHVoice.so.5 opened once per process; null when absent.
    static RhvoiceLibrary* System();
    ~RhvoiceLibrary();

    RhvoiceLibrary(const RhvoiceLibrary&) = delete;
    RhvoiceLibrary& operator=(const RhvoiceLibrary&) = delete;

    // The offered voices installed, as lower-case names ("bdl", "clb", ...),
    // in the order bdl, clb, slt, alan.
    std::vector<std::string> OfferedVoices() const;

  private:
    friend class RhvoiceEngine;
    RhvoiceLibrary() = default;
    // The voice's name as RHVoice spells it, empty when not installed.
    std::string InstalledName(const std::string& lowerName) const;

    void* handle_ = nullptr;
    rhvoice::TtsEngine engine_ = nullptr;
    rhvoice::DeleteTtsEngineFn deleteTtsEngine_ = nullptr;
    rhvoice::NewMessageFn newMessage_ = nullptr;
    rhvoice::DeleteMessageFn deleteMessage_ = nullptr;
    rhvoice::SpeakFn speak_ = nullptr;
    std::vector<std::string> voiceNames_;
    std::mutex lock_;
};

class RhvoiceEngine final : public SpeechEngine {
  public:
    // The engine for an offered voice ("bdl", "clb", "slt", "alan") of the
    // system's library; null when the library or the voice is missing, for
    // any other name, or when the voice does not speak.
    static RhvoiceEngine* ForVoice(const std::string& voiceName);
    // The same for a library opened by the caller (which keeps it alive).
    static std::unique_ptr<RhvoiceEngine> Create(RhvoiceLibrary& library,
                                                 const std::string& voiceName);

    int SampleRate() const override { return sampleRate_; }
    bool Synthesize(const std::string& utf8Text, std::int32_t rate,
                    const SampleSink& sink) override;

  private:
    RhvoiceEngine(RhvoiceLibrary& library, std::string profile, double naturalWordsPerMinute)
        : library_(library),
          profile_(std::move(profile)),
          naturalWordsPerMinute_(naturalWordsPerMinute) {}
    RhvoiceLibrary& library_;
    std::string profile_;
    double naturalWordsPerMinute_;
    int sampleRate_ = 0;
};

}  // namespace wl
