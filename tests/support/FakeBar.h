#pragma once

// A stand-in for the word bar in tool-window tests: a real Player with a
// recording clock and (on request) a recording voice, recorded dialogs, and
// a count of the player's change notifications. FakeBar has no window (logic
// tests); FakeBarWindow adds a plain top-level window in the bar's place.
//
// The player is made at the first Model() call from what the test staged
// before: `state` (the initial state), `store` (an open word store) and
// `dataPath`. Afterwards read the player (State(), Model()) and change it by
// its commands.

#include <QString>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Notifier.h"
#include "player/BarState.h"
#include "player/Player.h"
#include "speech/SpeechClient.h"
#include "speech/VoiceServer.h"
#include "windows/BarHost.h"
#include "windows/Dialogs.h"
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

// Message boxes are recorded, not shown; file dialogs answer with the names
// queued in nextFileNames (none queued: the dialog is cancelled).
class RecordingDialogs : public Dialogs {
  public:
    struct Record {
        std::string text;  // UTF-8
        std::string caption;
        MsgIcon icon;
        QWidget* owner;
    };

    void MessageFor(QWidget* owner, std::string_view text, std::string_view caption,
                    MsgIcon icon) override {
        boxes.push_back({std::string(text), std::string(caption), icon, owner});
    }
    QString OpenFileName(QWidget*, const QString& filter, const QString& directory) override {
        lastFilter = filter;
        lastOpenDirectory = directory;
        return TakeNext();
    }
    QString SaveFileName(QWidget*, const QString& filter, const QString&,
                         const QString& directory) override {
        lastFilter = filter;
        lastSaveDirectory = directory;
        return TakeNext();
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Record& r : boxes) texts.push_back(r.text);
        return texts;
    }

    std::vector<Record> boxes;
    std::deque<QString> nextFileNames;
    QString lastFilter;
    QString lastOpenDirectory;
    QString lastSaveDirectory;

  private:
    QString TakeNext() {
        if (nextFileNames.empty()) return {};
        QString name = nextFileNames.front();
        nextFileNames.pop_front();
        return name;
    }
};

// The player's clock: records what it is told.
class RecordingClock : public PlayClock {
  public:
    void SetInterval(std::uint32_t ms) override { intervals.push_back(ms); }
    void SetEnabled(bool on) override { enabled.push_back(on); }
    std::vector<std::uint32_t> intervals;
    std::vector<bool> enabled;
};

class FakeBar : public BarHost {
  public:
    QWidget* BarWidget() override { return nullptr; }
    Dialogs& Boxes() override { return dialogs; }
    Player& Model() override {
        if (!player) {
            Player::Options options;
            options.dataPath = dataPath.empty() ? state.dataPath : dataPath;
            options.clock = &clock;
            options.speechFactory = [this](Notifier& notifier, const std::string& /*voiceId*/) {
                return std::make_unique<SpeechClient>(
                    [this] { return std::make_unique<RecordingVoice>(spoken, speaking); },
                    [] { return 1; }, notifier, "t");
            };
            player = std::make_unique<Player>(options, dialogs, state, std::move(store));
            subscription = player->Subscribe([this](PlayerChange change) { ++changes[change]; });
        }
        return *player;
    }
    const BarState& State() { return Model().State(); }

    // Gives the player speech through a RecordingVoice.
    bool EnableSpeech() { return Model().StartSpeech(); }
    // How many notifications of this kind the player sent.
    int Changes(PlayerChange change) const {
        const auto it = changes.find(change);
        return it == changes.end() ? 0 : it->second;
    }

    // Staged before the player is made.
    BarState state;
    std::unique_ptr<WordStore> store;
    std::string dataPath;

    RecordingDialogs dialogs;
    RecordingClock clock;
    std::vector<std::string> spoken;  // UTF-8, as the voice gets it
    bool speaking = false;
    std::unique_ptr<Player> player;
    Player::Subscription subscription;
    std::map<PlayerChange, int> changes;
};

}  // namespace wl::test
