/*
 * Implements the Player's listener list, start-up, commands and exit save. The list is a
 * shared_ptr held by the Player; each Subscription holds a weak_ptr and an iterator into it, and
 * Notify walks it under a depth counter. Commands change state_ or a switch field and then mostly
 * call Notify with what changed. Step passes the current switches and interval_ to the engine,
 * keeps the result in lastStep_, notifies, then speaks. Settings writes go through
 * OpenSettingsFile, which first makes the settings file's folder when it differs from the data
 * folder.
 */
#include "player/Player.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "base/ByteString.h"
#include "base/Convert.h"
#include "base/Gbk.h"
#include "base/Notifier.h"
#include "player/DataFolders.h"
#include "player/KnownWords.h"
#include "player/Settings.h"
#include "speech/SpeechClient.h"
#include "wordbook/Bookmark.h"
#include "wordbook/WordStore.h"

namespace wl {

namespace {
// Settings keys for the remembered folders; LastFolder and SetLastFolder choose between them by
// dialog.
constexpr const char* kImportFolderKey = "TextImportFolder";
constexpr const char* kExportFolderKey = "TextExportFolder";
}  // namespace

// ---------------------------------------------------------------- listeners

struct Player::Subscription::Listeners {
    std::list<Entry> list;
    // Greater than zero while a Notify walk runs, and more than one when a listener's command
    // notifies again inside it.
    int notifying = 0;  // depth of notifications under way

    void RemoveEnded() {
        // Erasing is put off until the outermost walk ends, so no walk's iterator points at an
        // erased entry.
        if (notifying == 0) list.remove_if([](const Entry& e) { return e.ended; });
    }
};

// Reset ends this subscription's own listener before it takes the other's. The moved-from weak_ptr
// is left empty, so the other's destructor does nothing.
Player::Subscription& Player::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        listeners_ = std::move(other.listeners_);
        it_ = other.it_;
    }
    return *this;
}

// While notifications run, an ended listener is only marked and removed
// afterwards: the walk over the list keeps its place, and a listener that
// ends its own subscription is not destroyed while it runs.
void Player::Subscription::Reset() {
    // lock fails once neither the Player nor a running Notify holds the list; it_ is then not
    // touched, since its list is gone.
    if (const std::shared_ptr<Listeners> l = listeners_.lock()) {
        // The mark alone stops Notify from calling this listener, even when Reset runs in the
        // middle of a walk.
        it_->ended = true;
        l->RemoveEnded();
    }
    // A second Reset, such as the destructor after an explicit one, finds nothing to lock.
    listeners_.reset();
}

Player::Subscription Player::Subscribe(Listener listener) {
    // std::list iterators stay valid while other entries are added or erased, so the
    // Subscription's iterator stays usable.
    listeners_->list.push_back({std::move(listener), false});
    return Subscription(listeners_, std::prev(listeners_->list.end()));
}

void Player::Notify(PlayerChange change) {
    // Held for the walk: a listener may end the player's last subscription.
    const std::shared_ptr<Subscription::Listeners> l = listeners_;
    // The guard lowers the depth and erases ended entries even when a listener throws.
    struct Depth {
        Subscription::Listeners& l;
        explicit Depth(Subscription::Listeners& ls) : l(ls) { ++l.notifying; }
        ~Depth() {
            --l.notifying;
            l.RemoveEnded();
        }
    } depth(*l);
    // end() is read again on every pass, so a listener subscribed during the walk is called in
    // that same walk.
    for (auto it = l->list.begin(); it != l->list.end(); ++it) {
        if (!it->ended) it->listener(change);
    }
}

// ---------------------------------------------------------------- the player

Player::Player(Options options, Notifier& notifier, BarState initial,
               std::unique_ptr<WordStore> store)
    : options_(std::move(options)),
      notifier_(notifier),
      state_(std::move(initial)),
      store_(std::move(store)),
      listeners_(std::make_shared<Subscription::Listeners>()) {
    // A path from options wins. When options gives none but initial has one, initial's is kept:
    // options "" with state "x" keeps "x".
    if (!options_.dataPath.empty() || state_.dataPath.empty()) state_.dataPath = options_.dataPath;
    state_.shippedPath = options_.shippedPath.empty() ? state_.dataPath : options_.shippedPath;
    state_.configFile =
        options_.configFile.empty() ? state_.dataPath + "/config.ini" : options_.configFile;
}

// Subscriptions that outlive the player find it gone.
Player::~Player() = default;

bool Player::Switch(PlayerSwitch which) const {
    switch (which) {
        case PlayerSwitch::Paused:
            // Paused is the inverse of playing_, the clock's enabled state.
            return !playing_;
        case PlayerSwitch::DelayMeaning:
            return delayMeaning_;
        case PlayerSwitch::RandomOrder:
            return randomOrder_;
        case PlayerSwitch::Mute:
            return mute_;
        case PlayerSwitch::SkipKnown:
            return skipKnown_;
        case PlayerSwitch::BookmarkRange:
            return bookmarkRange_;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// The order follows PlaySwitches' fields: delayMeaning, rangeOn, skipKnown.
PlaySwitches Player::CurrentSwitches() const { return {delayMeaning_, bookmarkRange_, skipKnown_}; }

std::int32_t Player::SpeechRate() { return speech_ ? speech_->Rate() : 0; }

// ---------------------------------------------------------------- start-up

void Player::ClearWordLists() {
    state_.words.clear();
    state_.phonetics.clear();
    state_.meanings.clear();
}

bool Player::StartSpeech() {
    try {
        // An empty voiceId_ asks the factory for the default voice.
        voiceId_ = SettingsFile(state_.configFile).ReadVoice();
    } catch (const std::exception&) {
        voiceId_.clear();  // an unreadable file is reported when the settings are read
    }
    if (options_.speechFactory) speech_ = options_.speechFactory(notifier_, voiceId_);
    // A client that fails Initialize is dropped, so speech_ stays null and every later use tests
    // it.
    if (!speech_ || !speech_->Initialize()) {
        speech_.reset();
        return false;
    }
    return true;
}

// The order of the reads is the order of their effects: a bad
// delayed-meaning switch stops after the values before it are set.
void Player::RestoreSettings() {
    const SettingsFile settings(state_.configFile);
    const Settings s = settings.ReadValues();
    state_.bookName = s.bookName;
    state_.wordIndex = s.wordIndex;
    state_.playMode = s.playMode;
    state_.playInterval = s.playInterval;
    state_.repeatCount = s.repeatCount;
    // SetOpacity and SetInterval each send their own notification before the switches are read.
    SetOpacity(AlphaToOpacity(s.alpha));
    if (speech_) speech_->SetRate(s.speechRate);
    SetInterval(static_cast<std::uint32_t>(state_.playInterval));
    skipKnown_ = settings.ReadSkipKnown();
    Notify(PlayerChange::Switch);
    delayMeaning_ = settings.ReadDelayMeaning();
    Notify(PlayerChange::Switch);
    // Play mode 2 (stay) leaves the random switch off.
    randomOrder_ = state_.playMode == 1;
    Notify(PlayerChange::Switch);
    // Capture starts later in the start-up; it reads the switch itself.
    screenCapture_ = settings.ReadScreenCapture();
    lastImportFolder_ = settings.ReadFolder(kImportFolderKey);
    lastExportFolder_ = settings.ReadFolder(kExportFolderKey);
}

bool Player::OpenWordStore() {
    // Replaces any store given to the constructor.
    store_ = std::make_unique<WordStore>(state_.shippedPath, state_.dataPath);
    store_->LoadBook(state_.bookName, state_.words, state_.phonetics, state_.meanings);
    LoadKnownWords(state_, state_.bookName);
    Notify(PlayerChange::Book);
    // The store stays open and Book is already notified even when this returns false.
    return !state_.words.empty();
}

// ---------------------------------------------------------------- playing

const StepResult& Player::Step() {
    // The engine takes half of interval_ as the meaning delay.
    lastStep_ = engine_.Step(state_, CurrentSwitches(), interval_);
    Notify(PlayerChange::Step);
    // Speech follows the notification, so views show the word first. Nothing is said for an empty
    // book or when every reachable word is known.
    if (lastStep_.hasWord && speech_) speech_->Say(lastStep_.speak);
    return lastStep_;
}

void Player::OpenBook(const std::string& gbkName) {
    if (!store_) return;
    store_->LoadBook(gbkName, state_.words, state_.phonetics, state_.meanings);
    LoadKnownWords(state_, gbkName);
    Notify(PlayerChange::Book);
}

std::string Player::ChooseBook(std::string_view gbkText) {
    std::string name = Trim(gbkText);
    // OpenBook does not set bookName, so listeners see the new name only at the second Book
    // notification below.
    OpenBook(name);
    state_.bookName = name;
    Notify(PlayerChange::Book);
    if (!playing_) SetPlaying(true);
    return name;
}

void Player::ApplyBookmark(std::string_view gbkLine, BookmarkStart start) {
    const BookmarkFields f = SplitBookmark(gbkLine);
    state_.rangeStart = StrToInt(f.start);
    state_.rangeEnd = StrToInt(f.end);
    OpenBook(f.name);
    state_.bookName = f.name;
    // With rangeStart 10 the index becomes 9, so a step that moves the index on goes from 9 to 10.
    if (start == BookmarkStart::BeforeRange) {
        // Wraps like the 32-bit arithmetic it stands for (start -2147483648).
        state_.wordIndex =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.rangeStart) - 1U);
    } else {
        state_.wordIndex = state_.rangeStart;
    }
    Notify(PlayerChange::Position);
}

std::string Player::AddBookmarkHere() {
    // wordTotal is the count taken by the engine's last Advance.
    std::string line = FormatBookmark(state_.bookName, state_.wordIndex, state_.wordTotal);
    AppendBookmarkLine(BookmarkPath(), line);
    Notify(PlayerChange::Bookmarks);
    return line;
}

void Player::BookmarksChanged() { Notify(PlayerChange::Bookmarks); }

void Player::RefreshBooks() {
    if (!store_) return;
    store_->Refresh();
    Notify(PlayerChange::Books);
}

void Player::SetInterval(std::uint32_t ms) {
    interval_ = ms;
    // Without a clock only the interval value and the notification change.
    if (options_.clock != nullptr) options_.clock->SetInterval(ms);
    Notify(PlayerChange::Timer);
}

void Player::SetPlaying(bool on) {
    playing_ = on;
    if (options_.clock != nullptr) options_.clock->SetEnabled(on);
    Notify(PlayerChange::Timer);
}

void Player::SetOpacity(std::uint8_t alpha) {
    opacity_ = alpha;
    Notify(PlayerChange::Opacity);
}

void Player::SetSpeechRate(std::int32_t rate) {
    if (speech_) speech_->SetRate(rate);
}

bool Player::SetVoice(const std::string& voiceId) {
    if (!options_.speechFactory) return false;
    // The rate is read before the old client is replaced, so it can be carried over.
    const std::int32_t rate = speech_ ? speech_->Rate() : 0;
    std::unique_ptr<SpeechClient> speech = options_.speechFactory(notifier_, voiceId);
    // On failure the old client is untouched and no notification is sent.
    if (!speech || !speech->Initialize()) return false;
    if (speech_) {
        speech->SetRate(rate);
        speech_->Release();
    }
    // The new client starts unmuted, so mute is applied to its server again.
    if (mute_) {
        if (VoiceServer* server = speech->Server()) server->AudioPause();
    }
    speech_ = std::move(speech);
    voiceId_ = voiceId;
    Notify(PlayerChange::Voice);
    return true;
}

bool Player::SetSwitch(PlayerSwitch which, bool on) {
    switch (which) {
        case PlayerSwitch::Paused:
            // Goes through SetPlaying, which notifies Timer rather than Switch.
            SetPlaying(!on);
            return true;
        case PlayerSwitch::DelayMeaning:
            delayMeaning_ = on;
            break;
        case PlayerSwitch::RandomOrder:
            randomOrder_ = on;
            // Turning random off from play mode 2 gives mode 0, not 2.
            state_.playMode = on ? 1 : 0;
            break;
        case PlayerSwitch::Mute: {
            if (!speech_) {
                notifier_.Message("语音引擎不存在，无法设置！", "提示", MsgIcon::Information);
                // Lets a view that already flipped its check mark set it back.
                Notify(PlayerChange::Switch);  // the mark shows the switch as it stays
                return false;
            }
            mute_ = on;
            if (VoiceServer* server = speech_->Server()) {
                if (on)
                    server->AudioPause();
                else
                    server->AudioResume();
            }
            break;
        }
        case PlayerSwitch::SkipKnown:
            skipKnown_ = on;
            break;
        case PlayerSwitch::BookmarkRange:
            bookmarkRange_ = on;
            break;
    }
    Notify(PlayerChange::Switch);
    return true;
}

void Player::SetScreenCapture(bool on) {
    // The write comes first, so an exception leaves screenCapture_ unchanged.
    OpenSettingsFile().WriteScreenCapture(on);
    screenCapture_ = on;
    Notify(PlayerChange::ScreenCapture);
}

const std::string& Player::LastFolder(TextListDialog dialog) const {
    return dialog == TextListDialog::Import ? lastImportFolder_ : lastExportFolder_;
}

void Player::SetLastFolder(TextListDialog dialog, const std::string& folder) {
    const bool import = dialog == TextListDialog::Import;
    (import ? lastImportFolder_ : lastExportFolder_) = folder;
    try {
        // The field is already set, so a failed write still keeps the folder for this run.
        OpenSettingsFile().WriteFolder(import ? kImportFolderKey : kExportFolderKey, folder);
    } catch (const std::exception&) {
        // Only a convenience: the exit's save reports a file it cannot write.
    }
}

// A settings file of its own folder (installed) gets the folder at its
// first write; the portable data folder is never made here.
SettingsFile Player::OpenSettingsFile() const {
    const std::string configFolder =
        std::filesystem::path(state_.configFile).parent_path().string();
    // The data folder itself is never created here, only a settings folder that differs from it.
    if (configFolder != state_.dataPath) MakeFolders(configFolder);
    return SettingsFile(state_.configFile);
}

void Player::SetWordIndex(std::int32_t index) {
    state_.wordIndex = index;
    Notify(PlayerChange::Position);
}

void Player::SetRepeatCount(std::int32_t count) {
    state_.repeatCount = count;
    Notify(PlayerChange::Position);
}

bool Player::SetWordKnown(const std::string& gbkWord, bool known) {
    const bool changed = wl::SetWordKnown(state_, gbkWord, known);
    if (changed) Notify(PlayerChange::KnownWords);
    return changed;
}

bool Player::MarkShownWordKnown(const std::string& shownWord) {
    // A negative or stale index marks nothing.
    if (state_.wordIndex < 0 || static_cast<std::size_t>(state_.wordIndex) >= state_.words.size())
        return false;
    const std::string word = state_.words[static_cast<std::size_t>(state_.wordIndex)];
    // Only the word the learner saw is marked, not one the index has moved past.
    if (word != shownWord) return false;
    // The notification is sent whatever the result of the call.
    wl::SetWordKnown(state_, word, true);
    Notify(PlayerChange::KnownWords);
    return true;
}

void Player::RecordError(const std::string& utf8Message) { state_.lastError = utf8Message; }

// ---------------------------------------------------------------- exit

std::string Player::SaveSettings() {
    Settings s;
    s.bookName = state_.bookName;
    s.wordIndex = state_.wordIndex;
    s.playMode = state_.playMode;
    // interval_ is saved, not state_.playInterval, since SetInterval changes only interval_.
    s.playInterval = static_cast<std::int32_t>(interval_);
    s.repeatCount = state_.repeatCount;
    s.alpha = opacity_;
    const bool withSpeech = speech_ != nullptr;
    // Without speech the rate field is left unset, and Write is told so through withSpeech.
    if (withSpeech) s.speechRate = speech_->Rate();
    s.delayMeaning = delayMeaning_;
    s.skipKnown = skipKnown_;
    s.voice = voiceId_;
    try {
        OpenSettingsFile().Write(s, withSpeech);
    } catch (const std::exception& e) {
        // The message is returned rather than thrown, so the exit goes on.
        return e.what();
    }
    return {};
}

void Player::StopPlaying() {
    // playing_ changes without a Timer notification.
    if (options_.clock != nullptr) options_.clock->SetEnabled(false);
    playing_ = false;
}

void Player::ReleaseSpeech() {
    // Release runs before the client is destroyed; afterwards speech_ is null, as when speech
    // never started.
    if (speech_) speech_->Release();
    speech_.reset();
}

}  // namespace wl
