// The Player model without any window: commands and the state they leave,
// the clock it drives, its notifications, the settings round trip and the
// application of bookmarks.
#include "player/Player.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Convert.h"
#include "base/Errors.h"
#include "base/Notifier.h"
#include "speech/SpeechClient.h"
#include "speech/VoiceServer.h"
#include "support/TempDir.h"

namespace wl {
namespace {

// One recorded message box; Message drops its title argument, so only the text and icon can be
// checked.
struct Box {
    std::string text;
    MsgIcon icon;
};

// Keeps every message the player reports, so tests can count the boxes and compare their text.
class RecordingNotifier : public Notifier {
  public:
    void Message(std::string_view text, std::string_view, MsgIcon icon) override {
        boxes.push_back({std::string(text), icon});
    }
    std::vector<Box> boxes;
};

// Turns each clock call into a string in call order, so one vector comparison checks both which
// calls came and in what order.
class RecordingClock : public PlayClock {
  public:
    void SetInterval(std::uint32_t ms) override { log.push_back("interval=" + std::to_string(ms)); }
    void SetEnabled(bool on) override { log.push_back(on ? "on" : "off"); }
    std::vector<std::string> log;
};

// Lives in the fixture rather than in a voice, so what was spoken and called survives each voice's
// destruction and is shared by every LoggingVoice built on it.
struct VoiceLog {
    std::vector<std::string> spoken;
    std::vector<std::string> calls;
    std::int32_t speed = 0;
};

// A VoiceServer that writes into a VoiceLog it does not own; the log must outlive the voice, and
// IsSpeaking is always false.
class LoggingVoice : public VoiceServer {
  public:
    explicit LoggingVoice(VoiceLog& log) : log_(log) {}
    void Register(const std::string&, const std::string&) override {}
    void Speak(const std::string& text, std::int32_t) override { log_.spoken.push_back(text); }
    void AudioPause() override { log_.calls.push_back("pause"); }
    void AudioResume() override { log_.calls.push_back("resume"); }
    std::int32_t Speed() const override { return log_.speed; }
    // Stored in the log, so a rate set on one voice is what Speed reports, even from a later voice
    // on the same log.
    void SetSpeed(std::int32_t rate) override { log_.speed = rate; }
    void SetEnabled(std::int32_t) override {}
    bool IsSpeaking() const override { return false; }

  private:
    VoiceLog& log_;
};

// A data folder with the books "gre" (w0..w5) and "cet4" (c0..c2).
class PlayerTest : public ::testing::Test {
  protected:
    // The two books the fixture's comment names; each test may add config.ini before calling
    // Start.
    PlayerTest() {
        dir.Write("gre.dst", Lines("w", 6));
        dir.Write("cet4.dst", Lines("c", 3));
    }

    // Builds n lines, each ending in CRLF; Lines("w", 2) gives "w0[9b]m0\r\nw1[9b]m1\r\n", so word
    // i is prefix+i and its meaning is "m"+i.
    static std::string Lines(const std::string& prefix, int n) {
        std::string bytes;
        for (int i = 0; i < n; ++i)
            bytes += prefix + std::to_string(i) + "[9b]m" + std::to_string(i) + "\r\n";
        return bytes;
    }

    // A player on the folder, started as the bar starts it.
    Player& Start(bool withSpeech = false) {
        // No configFile is set, yet the config.ini the tests write into dir is the one read and
        // saved, so both share the data folder.
        Player::Options o;
        o.dataPath = dir.Path();
        o.clock = &clock;
        // Without withSpeech there is no factory, so the player has no speech engine, which the
        // mute test relies on.
        if (withSpeech) {
            // Records each requested voice id and builds a SpeechClient whose voices all log into
            // the one shared VoiceLog, so a replaced voice's calls land beside the old one's.
            o.speechFactory = [this](Notifier& n, const std::string& voiceId) {
                voices.push_back(voiceId);
                return std::make_unique<SpeechClient>(
                    [this] { return std::make_unique<LoggingVoice>(voice); }, [] { return 1; }, n,
                    "t");
            };
        }
        // A second Start replaces the player on the same folder and reads what the first saved;
        // the old subscription is reset only after the old player is destroyed, which the last
        // test shows is allowed.
        player = std::make_unique<Player>(o, notifier);
        subscription = player->Subscribe([this](PlayerChange c) { changes.push_back(c); });
        // The startup order: lists cleared, speech started, settings restored, store opened, then
        // play.
        player->ClearWordLists();
        player->StartSpeech();
        player->RestoreSettings();
        // An EXPECT rather than an ASSERT, because ASSERT cannot return from a function that
        // returns a value; a store that fails to open is reported and Start still returns the
        // player.
        EXPECT_TRUE(player->OpenWordStore());
        player->SetPlaying(true);
        return *player;
    }

    test::TempDir dir;
    RecordingNotifier notifier;
    RecordingClock clock;
    VoiceLog voice;
    std::vector<std::string> voices;  // the voice of each speech made
    std::unique_ptr<Player> player;
    Player::Subscription subscription;
    std::vector<PlayerChange> changes;
};

TEST_F(PlayerTest, StartsFromTheSettingsAndDrivesItsClock) {
    // PlayMode=1 turns on random order, SlowComm=True turns on the delayed meaning, and Alpha=300
    // is more than a byte holds.
    dir.Write("config.ini",
              "[DictDB]\r\nDBName=cet4\r\nDBIndex=1\r\nPlayMode=1\r\nPlaySpeed=1200\r\n"
              "Alpha=300\r\nSlowComm=True\r\nSkipKnown=1\r\n");
    Player& p = Start();
    EXPECT_EQ(p.State().bookName, "cet4");
    EXPECT_EQ(p.State().words, (StringList{"c0", "c1", "c2"}));
    EXPECT_EQ(p.Interval(), 1200U);
    EXPECT_EQ(p.Opacity(), 44);  // the low 8 bits of 300
    EXPECT_TRUE(p.Switch(PlayerSwitch::RandomOrder));
    EXPECT_TRUE(p.Switch(PlayerSwitch::DelayMeaning));
    EXPECT_TRUE(p.Switch(PlayerSwitch::SkipKnown));
    EXPECT_TRUE(p.Switch(PlayerSwitch::BookmarkRange));
    EXPECT_FALSE(p.Switch(PlayerSwitch::Paused));
    // Start tells the clock its interval before enabling it, and does each only once.
    EXPECT_EQ(clock.log, (std::vector<std::string>{"interval=1200", "on"}));
}

// Each command, from a started player on gre at index 1 (sequential, no
// repeats): what it changes, what it notifies, what the clock is told.
TEST_F(PlayerTest, CommandsChangeTheStateAndNotify) {
    // Each case starts a fresh player and clears both logs, so clockLog holds only what the
    // command told the clock, and change is the last notification it sent.
    struct Case {
        const char* name;
        std::function<void(Player&)> command;
        std::function<bool(const Player&)> holds;
        PlayerChange change;
        std::vector<std::string> clockLog;
    } cases[] = {
        {"pause", [](Player& p) { p.SetSwitch(PlayerSwitch::Paused, true); },
         [](const Player& p) { return !p.Playing() && p.Switch(PlayerSwitch::Paused); },
         PlayerChange::Timer, {"off"}},
        {"interval", [](Player& p) { p.SetInterval(700); },
         [](const Player& p) { return p.Interval() == 700; }, PlayerChange::Timer,
         {"interval=700"}},
        {"opacity", [](Player& p) { p.SetOpacity(90); },
         [](const Player& p) { return p.Opacity() == 90; }, PlayerChange::Opacity, {}},
        {"random on", [](Player& p) { p.SetSwitch(PlayerSwitch::RandomOrder, true); },
         [](const Player& p) { return p.State().playMode == 1; }, PlayerChange::Switch, {}},
        {"range off", [](Player& p) { p.SetSwitch(PlayerSwitch::BookmarkRange, false); },
         [](const Player& p) { return !p.Switch(PlayerSwitch::BookmarkRange); },
         PlayerChange::Switch, {}},
        {"index", [](Player& p) { p.SetWordIndex(4); },
         [](const Player& p) { return p.State().wordIndex == 4; }, PlayerChange::Position, {}},
        {"repeats", [](Player& p) { p.SetRepeatCount(2); },
         [](const Player& p) { return p.State().repeatCount == 2; }, PlayerChange::Position, {}},
        {"open book", [](Player& p) { p.OpenBook("cet4"); },
         [](const Player& p) {
             // Only the lists: the current book's name stays.
             return p.State().words.size() == 3 && p.State().bookName == "gre";
         },
         PlayerChange::Book, {}},
    };
    // Start rebuilds the player for each case, so cases do not affect one another's state.
    for (const Case& c : cases) {
        Player& p = Start();
        clock.log.clear();
        changes.clear();
        c.command(p);
        EXPECT_TRUE(c.holds(p)) << c.name;
        // ASSERT because changes.back() on an empty vector would be undefined.
        ASSERT_FALSE(changes.empty()) << c.name;
        EXPECT_EQ(changes.back(), c.change) << c.name;
        EXPECT_EQ(clock.log, c.clockLog) << c.name;
    }
}

TEST_F(PlayerTest, StepsNotifyBeforeSpeakingAndChoosingABookStartsPlay) {
    // With no config.ini the player starts at index 1 of gre, so one Step shows w2.
    Player& p = Start(true);
    std::vector<std::string> order;
    // Reads LastStep inside the Step notification, so the word is already set when listeners hear
    // of it.
    const Player::Subscription watch = p.Subscribe([&](PlayerChange c) {
        if (c == PlayerChange::Step) order.push_back("shown " + p.LastStep().word);
    });
    p.Step();
    order.push_back("spoken " + voice.spoken.back());
    EXPECT_EQ(order, (std::vector<std::string>{"shown w2", "spoken w2"}));
    EXPECT_EQ(p.State().wordIndex, 2);

    // Play is stopped first, so the Playing check after ChooseBook shows that choosing a book
    // starts play again.
    p.SetPlaying(false);
    // Spaces and tabs around the name are trimmed, and the name is returned without them.
    EXPECT_EQ(p.ChooseBook(" \tcet4  "), "cet4");
    EXPECT_EQ(p.State().bookName, "cet4");
    EXPECT_EQ(p.State().words.size(), 3U);
    EXPECT_TRUE(p.Playing());
}

TEST_F(PlayerTest, MuteNeedsSpeechAndPausesTheVoice) {
    Player& silent = Start();
    // Without a speech engine, mute is refused, stays off and raises exactly one box.
    EXPECT_FALSE(silent.SetSwitch(PlayerSwitch::Mute, true));
    EXPECT_FALSE(silent.Switch(PlayerSwitch::Mute));
    ASSERT_EQ(notifier.boxes.size(), 1U);
    EXPECT_EQ(notifier.boxes[0].text, "语音引擎不存在，无法设置！");

    Player& p = Start(true);
    // With speech, mute on pauses the voice's audio and mute off resumes it, in that order.
    EXPECT_TRUE(p.SetSwitch(PlayerSwitch::Mute, true));
    EXPECT_TRUE(p.SetSwitch(PlayerSwitch::Mute, false));
    EXPECT_EQ(voice.calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(PlayerTest, SettingsRoundTrip) {
    Player& p = Start(true);
    p.ChooseBook("cet4");
    p.SetWordIndex(2);
    p.SetInterval(1500);
    p.SetOpacity(99);
    p.SetRepeatCount(3);
    p.SetSpeechRate(120);
    p.SetSwitch(PlayerSwitch::RandomOrder, true);
    p.SetSwitch(PlayerSwitch::DelayMeaning, true);
    p.SetSwitch(PlayerSwitch::SkipKnown, true);
    // SaveSettings returns an empty string on success and a message on failure.
    EXPECT_EQ(p.SaveSettings(), "");

    // A new player on the same folder must read back every value saved above.
    Player& again = Start(true);
    EXPECT_EQ(again.State().bookName, "cet4");
    EXPECT_EQ(again.State().wordIndex, 2);
    EXPECT_EQ(again.Interval(), 1500U);
    EXPECT_EQ(again.Opacity(), 99);
    EXPECT_EQ(again.State().repeatCount, 3);
    EXPECT_EQ(again.SpeechRate(), 120);
    EXPECT_TRUE(again.Switch(PlayerSwitch::RandomOrder));
    EXPECT_TRUE(again.Switch(PlayerSwitch::DelayMeaning));
    EXPECT_TRUE(again.Switch(PlayerSwitch::SkipKnown));
}

// The voice key is absent until a voice is chosen; a chosen voice keeps the
// rate and the mute, is saved and speaks from the next start.
TEST_F(PlayerTest, AChosenVoiceIsKeptAndSaved) {
    Player& p = Start(true);
    // At startup the factory is asked once, for an empty voice id, because none has been chosen
    // yet.
    EXPECT_EQ(voices, std::vector<std::string>{""});
    EXPECT_EQ(p.SaveSettings(), "");
    EXPECT_EQ(dir.Read("config.ini").find("Voice="), std::string::npos);

    p.SetSpeechRate(90);
    p.SetSwitch(PlayerSwitch::Mute, true);
    changes.clear();
    // SetVoice asks the factory for a new speech; the rate 90 and the mute both carry over, so the
    // new voice is paused as well.
    EXPECT_TRUE(p.SetVoice("flite-slt"));
    EXPECT_EQ(p.VoiceId(), "flite-slt");
    EXPECT_EQ(p.SpeechRate(), 90);
    EXPECT_EQ(voice.calls, (std::vector<std::string>{"pause", "pause"}));  // the new one too
    EXPECT_EQ(changes, std::vector<PlayerChange>{PlayerChange::Voice});
    EXPECT_EQ(p.SaveSettings(), "");
    EXPECT_NE(dir.Read("config.ini").find("Voice=flite-slt\r\n"), std::string::npos);

    // Cleared, so the next start's factory request shows which voice id was read from the saved
    // file.
    voices.clear();
    Player& again = Start(true);
    EXPECT_EQ(voices, std::vector<std::string>{"flite-slt"});
    EXPECT_EQ(again.VoiceId(), "flite-slt");
}

TEST_F(PlayerTest, ASettingsFileThatCannotBeWrittenIsReportedAndKept) {
    dir.Write("config.ini", "[DictDB]\r\nDBName=gre\r\n");
    Player::Options o;
    o.dataPath = dir.Path();
    // The configured path puts a folder name on an existing file, so the save can never be
    // written.
    o.configFile = dir.File("config.ini/nested.ini");  // a file where a folder must be
    // Built directly without Start, so no clock, speech or subscription is involved.
    Player p(o, notifier);
    EXPECT_NE(p.SaveSettings(), "");
    EXPECT_EQ(dir.Read("config.ini"), "[DictDB]\r\nDBName=gre\r\n");
}

TEST_F(PlayerTest, BookmarksApplyTheirRangeBookAndStart) {
    Player& p = Start();
    // Spaces around the book and both range fields are trimmed; BeforeRange puts the index one
    // before the start, here 1 - 1 = 0.
    p.ApplyBookmark(" cet4 / 1 - 3 ", BookmarkStart::BeforeRange);
    EXPECT_EQ(p.State().bookName, "cet4");
    EXPECT_EQ(p.State().rangeStart, 1);
    EXPECT_EQ(p.State().rangeEnd, 3);
    EXPECT_EQ(p.State().wordIndex, 0);  // the next step shows the start
    p.Step();
    EXPECT_EQ(p.LastStep().word, "c1");

    // AtRange puts the index on the range start itself, 4.
    p.ApplyBookmark("gre/4-6", BookmarkStart::AtRange);
    EXPECT_EQ(p.State().wordIndex, 4);

    // The fields are converted in order; a bad one leaves the later steps undone.
    EXPECT_THROW(p.ApplyBookmark("cet4/2-x", BookmarkStart::AtRange), ConvertError);
    EXPECT_EQ(p.State().rangeStart, 2);
    EXPECT_EQ(p.State().rangeEnd, 6);
    EXPECT_EQ(p.State().bookName, "gre");

    // The place is written to the bookmark file and announced.
    changes.clear();
    // The range end the test expects is the book's word total, not the rangeEnd of the applied
    // bookmark.
    const std::string here = "gre/4-" + std::to_string(p.State().wordTotal);
    EXPECT_EQ(p.AddBookmarkHere(), here);
    // The bookmark file had no lines before, so it now holds just this one, ending in CRLF.
    EXPECT_EQ(dir.Read("wordlark.bm"), here + "\r\n");
    EXPECT_EQ(changes, std::vector<PlayerChange>{PlayerChange::Bookmarks});
}

TEST_F(PlayerTest, MarkingTheShownWordOnly) {
    Player& p = Start();
    // From index 1, this Step shows w2, the only word that may be marked.
    p.Step();
    EXPECT_FALSE(p.MarkShownWordKnown("something else"));
    EXPECT_TRUE(p.MarkShownWordKnown("w2"));
    EXPECT_TRUE(p.State().knownWords.Contains("w2"));
    // Five of gre's six words are still unknown, and the known file gains the word as a CRLF line.
    EXPECT_EQ(p.State().unknownLeft, 5);
    EXPECT_EQ(dir.Read("known/gre.known"), "w2\r\n");
}

// A listener may end its own or another subscription while notifications
// run, and subscriptions may outlive the player.
TEST_F(PlayerTest, SubscriptionsEndSafelyAnytime) {
    // Default Options and no Start: no data folder, clock or speech, just notifications.
    auto p = std::make_unique<Player>(Player::Options{}, notifier);
    int first = 0;
    int second = 0;
    Player::Subscription a;
    Player::Subscription b;
    // During the first notification, a's listener ends itself and b; b never runs, so a
    // subscription ended in the middle of a notification is skipped at once, and first stays 1
    // because a is gone for the second change.
    a = p->Subscribe([&](PlayerChange) {
        ++first;
        a.Reset();
        b.Reset();
    });
    b = p->Subscribe([&](PlayerChange) { ++second; });
    p->SetOpacity(1);
    p->SetOpacity(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    Player::Subscription late = p->Subscribe([](PlayerChange) {});
    p.reset();
    late.Reset();  // the player is gone: nothing to do
}

}  // namespace
}  // namespace wl
