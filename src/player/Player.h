#pragma once

// Player: the one owner of what the word bar plays. It holds the player's
// state (book and lists, index, range, order, repeats, interval, opacity,
// the switches), the word store, speech and the known-word marks, and offers
// commands that change them; whoever shows the player subscribes to its
// change notifications. Settings are read into it and saved from it.
//
// Who may change what: only the Player changes its state, and only through
// the commands below. Views (the bar, the tool windows) read State() and
// call commands; the word book tool steps the same object without a window.
//
// Play steps are driven by a PlayClock (the bar's timer; none in the word
// book tool, which calls Step itself): the player tells the clock its
// interval and whether it runs.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "player/BarState.h"
#include "player/PlayEngine.h"
#include "player/Settings.h"
#include "wordbook/WordStore.h"

namespace wl {

class Notifier;
class SpeechClient;
class WordStore;

// The player's on/off switches (the command menu's check marks).
enum class PlayerSwitch {
    Paused,         // "暂停播放": the play clock is stopped
    DelayMeaning,   // "词意缓出"
    RandomOrder,    // "随机播放": sets play mode 1, off 0; at start on for play mode 1
    Mute,           // "静    音": speech paused; refused without speech
    SkipKnown,      // "跳过熟词"
    BookmarkRange,  // "启用书签单词范围"
};

// What a notification says changed.
enum class PlayerChange {
    Step,           // a play step ran: LastStep() says what to show
    Book,           // the lists are another book's (a book or a bookmark opened)
    Position,       // the word index, range or repeat count was set by a command
    Timer,          // the interval or the paused switch
    Opacity,        // the bar's opacity
    Switch,         // a switch other than Paused
    KnownWords,     // marks changed
    Bookmarks,      // the bookmark file changed
    Books,          // the catalogue changed (a book was converted or imported)
    ScreenCapture,  // the screen capture switch
    Voice,          // speech speaks with another voice
};

// The file dialogs of the text word lists, each remembering its folder.
enum class TextListDialog {
    Import,  // key "TextImportFolder"
    Export,  // key "TextExportFolder"
};

// Where a bookmark's play starts.
enum class BookmarkStart {
    BeforeRange,  // the menu: index start - 1, so the next step shows the start
    AtRange,      // the bookmark page: index start
};

// What drives the play steps.
class PlayClock {
  public:
    virtual ~PlayClock() = default;
    // Interval 0 stops ticks; setting the interval of a running clock
    // starts its period afresh.
    virtual void SetInterval(std::uint32_t ms) = 0;
    virtual void SetEnabled(bool on) = 0;
};

class Player {
  public:
    // Makes the speech wrapper for a voice (its id; empty: the default
    // voice), or null when none can be made. The player calls Initialize on it.
    using SpeechFactory = std::function<std::unique_ptr<SpeechClient>(
        Notifier& notifier, const std::string& voiceId)>;
    using Listener = std::function<void(PlayerChange change)>;

    struct Options {
        std::string dataPath;         // the learner's writable folder (portable: data/)
        std::string shippedPath;      // the shipped books; empty: dataPath
        std::string configFile;       // the settings file; empty: dataPath + "/config.ini"
        SpeechFactory speechFactory;  // empty: speech unavailable
        PlayClock* clock = nullptr;   // null: nothing ticks (Step is called directly)
    };

    // Ends a subscription when destroyed; safe to outlive the player.
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset();

      private:
        friend class Player;
        struct Entry {
            Listener listener;
            bool ended = false;
        };
        struct Listeners;
        Subscription(std::weak_ptr<Listeners> listeners, std::list<Entry>::iterator it)
            : listeners_(std::move(listeners)), it_(it) {}
        std::weak_ptr<Listeners> listeners_;
        std::list<Entry>::iterator it_;
    };

    // notifier shows the player's messages; it must outlive the player.
    // initial is the state to start from and store a word store already
    // open (the word book tool's loaded book, tests); the folders of options
    // fill in the state's paths.
    Player(Options options, Notifier& notifier, BarState initial = {},
           std::unique_ptr<WordStore> store = nullptr);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener);

    // ---- reading
    const BarState& State() const { return state_; }
    WordStore* Store() { return store_.get(); }  // null before OpenWordStore
    const WordStore* Store() const { return store_.get(); }
    SpeechClient* Speech() { return speech_.get(); }  // null when unavailable
    std::uint32_t Interval() const { return interval_; }
    bool Playing() const { return playing_; }  // the clock is enabled
    std::uint8_t Opacity() const { return opacity_; }
    bool Switch(PlayerSwitch which) const;
    // Screen capture on (key "ScreenCapture"; whoever runs capture follows).
    bool ScreenCapture() const { return screenCapture_; }
    // The folder the dialog used last (file name bytes); empty: none yet.
    const std::string& LastFolder(TextListDialog dialog) const;
    const StepResult& LastStep() const { return lastStep_; }
    std::string BookmarkPath() const { return state_.dataPath + "/wordlark.bm"; }
    std::int32_t SpeechRate();  // 0 without speech
    // The voice chosen by the learner (key "Voice"); empty: the default.
    const std::string& VoiceId() const { return voiceId_; }

    // ---- start-up, in this order (each a step of the bar's start-up)
    void ClearWordLists();
    // Makes and initialises speech with the voice the settings file names;
    // false (speech unavailable) on failure.
    bool StartSpeech();
    // Reads the settings file into the player. A bad delayed-meaning switch
    // throws ConvertError after the values before it are set.
    void RestoreSettings();
    // Opens the word store and loads the current book with its marks; false
    // when the book has no words.
    bool OpenWordStore();

    // ---- commands
    // One play step: advances, notifies Step, then speaks the word.
    const StepResult& Step();
    // The meaning to show when its delay is over.
    std::string DelayedMeaning() const { return PlayEngine::DelayedMeaning(state_); }

    // Loads the named book's lists and marks; nothing else. Without a word
    // store the lists stay as they are.
    void OpenBook(const std::string& gbkName);
    // The book chooser's confirmation: opens the trimmed name, makes it the
    // current book and starts playing if stopped. Returns the name.
    std::string ChooseBook(std::string_view gbkText);
    // Applies a bookmark line: the range (converted with StrToInt in order;
    // ConvertError leaves the later steps undone), the book, its name, the
    // index as start says.
    void ApplyBookmark(std::string_view gbkLine, BookmarkStart start);
    // Appends the current place to the bookmark file; returns its line.
    std::string AddBookmarkHere();
    // The bookmark file was changed elsewhere (the bookmark page).
    void BookmarksChanged();
    // The catalogue of books changed on disk: the store reads it again.
    void RefreshBooks();

    void SetInterval(std::uint32_t ms);  // restarts a running clock's period
    void SetPlaying(bool on);
    void SetOpacity(std::uint8_t alpha);
    void SetSpeechRate(std::int32_t rate);
    // Speaks with another voice from now on, keeping the rate and mute. False
    // when that voice cannot be started: speech stays as it was.
    bool SetVoice(const std::string& voiceId);
    // False when refused (mute without speech: the player says so).
    bool SetSwitch(PlayerSwitch which, bool on);
    void SetWordIndex(std::int32_t index);
    void SetRepeatCount(std::int32_t count);
    // Writes the screen capture switch into the settings file at once, then
    // takes it; IoError leaves both as they were.
    void SetScreenCapture(bool on);
    // Remembers the folder a dialog used, in the settings file at once; when
    // the file cannot be written, for this run only.
    void SetLastFolder(TextListDialog dialog, const std::string& folder);

    // Marks or unmarks word (IoError when the marks cannot be written).
    bool SetWordKnown(const std::string& gbkWord, bool known);
    // Marks the word play shows, when shownWord is that word (the bar shows
    // something else before the first step, for a captured word, or when
    // every word is known). False when nothing was marked.
    bool MarkShownWordKnown(const std::string& shownWord);

    // Keeps the text of the last unexpected error (UTF-8).
    void RecordError(const std::string& utf8Message);

    // ---- exit
    // Writes the settings file atomically; the reason it failed (UTF-8), or
    // empty when saved.
    std::string SaveSettings();
    // Stops the clock and the meaning delay; releases speech for good.
    void StopPlaying();
    void ReleaseSpeech();

  private:
    void Notify(PlayerChange change);
    PlaySwitches CurrentSwitches() const;
    // The settings file, with its own folder made first (installed layout).
    SettingsFile OpenSettingsFile() const;

    Options options_;
    Notifier& notifier_;
    BarState state_;
    PlayEngine engine_;
    StepResult lastStep_;
    std::unique_ptr<WordStore> store_;
    std::unique_ptr<SpeechClient> speech_;
    std::uint32_t interval_ = 1000;
    bool playing_ = false;
    std::uint8_t opacity_ = 255;
    bool delayMeaning_ = false;
    bool randomOrder_ = false;  // the switch; the play mode is the engine's (2: stay)
    bool mute_ = false;
    bool skipKnown_ = false;
    bool bookmarkRange_ = true;
    std::string voiceId_;
    bool screenCapture_ = false;
    std::string lastImportFolder_, lastExportFolder_;
    std::shared_ptr<Subscription::Listeners> listeners_;
};

}  // namespace wl
