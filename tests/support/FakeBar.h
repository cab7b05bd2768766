#pragma once

// A stand-in for the word bar in tool-window tests: the state, word store
// and speech the tool windows use, and a record of what they asked of it.
// FakeBar has no window (logic tests); FakeBarWindow adds a plain top-level
// window in the bar's place.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Notifier.h"
#include "player/BarState.h"
#include "speech/SpeechClient.h"
#include "speech/VoiceServer.h"
#include "windows/BarHost.h"
#include "wordbook/WordStore.h"

namespace wl::test {

// A voice that speaks nothing: it records the texts it is given and reports
// itself speaking while *speaking is true.
class RecordingVoice : public VoiceServer {
  public:
    RecordingVoice(std::vector<std::string>& spoken, const bool& speaking)
        : spoken_(spoken), speaking_(speaking) {}
    void Register(const std::string&, const std::string&) override {}
    void Speak(const std::string& text, std::int32_t) override { spoken_.push_back(text); }
    void AudioPause() override {}
    void AudioResume() override {}
    std::int32_t Speed() const override { return speed_; }
    void SetSpeed(std::int32_t rate) override { speed_ = rate; }
    void SetEnabled(std::int32_t) override {}
    bool IsSpeaking() const override { return speaking_; }

  private:
    std::vector<std::string>& spoken_;
    const bool& speaking_;
    std::int32_t speed_ = 0;
};

class NullNotifier : public Notifier {
  public:
    void Message(std::string_view, std::string_view, MsgIcon) override {}
};

class FakeBar : public BarHost {
  public:
    QWidget* BarWidget() override { return nullptr; }
    BarState& State() override { return state; }
    WordStore* Store() override { return store.get(); }
    SpeechClient* Speech() override { return speech.get(); }
    // Records the name; with loadsBooks, loads the book from the store into
    // the state's lists as the bar does.
    void OpenBook(const std::string& name) override {
        if (onOpenBook) onOpenBook(name);
        opened.push_back(name);
        if (loadsBooks && store)
            store->LoadBook(name, state.words, state.phonetics, state.meanings);
    }
    std::uint32_t PlayInterval() const override { return interval; }
    void SetPlayInterval(std::uint32_t ms) override {
        interval = ms;
        intervals.push_back(ms);
    }
    bool PlayTimerActive() const override { return timerActive; }
    void StartPlayTimer() override {
        timerActive = true;
        ++timerStarts;
    }
    std::uint8_t Opacity() const override { return alpha; }
    void SetOpacity(std::uint8_t a) override { alpha = a; }
    bool RangeEnabled() const override { return rangeEnabled; }
    void LoadBookmarks() override { ++bookmarkLoads; }
    std::string BookmarkPath() const override { return bookmarkPath; }

    // Gives the bar speech through a RecordingVoice.
    bool EnableSpeech() {
        speech = std::make_unique<SpeechClient>(
            [this] { return std::make_unique<RecordingVoice>(spoken, speaking); }, [] { return 1; },
            notifier, "t");
        return speech->Initialize();
    }

    BarState state;
    std::unique_ptr<WordStore> store;
    NullNotifier notifier;
    std::unique_ptr<SpeechClient> speech;
    std::vector<std::string> spoken;  // UTF-8, as the voice gets it
    bool speaking = false;

    std::vector<std::string> opened;                     // OpenBook's names, in order
    std::function<void(const std::string&)> onOpenBook;  // runs before a name is recorded
    bool loadsBooks = false;
    std::uint32_t interval = 3000;
    std::vector<std::uint32_t> intervals;  // every SetPlayInterval
    bool timerActive = false;
    int timerStarts = 0;
    std::uint8_t alpha = 255;
    bool rangeEnabled = false;
    int bookmarkLoads = 0;
    std::string bookmarkPath;
};

}  // namespace wl::test
