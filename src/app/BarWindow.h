#pragma once

// BarWindow: the word bar. A borderless, topmost, semi-transparent strip that
// shows what its Player plays (icon, word, [phonetic], meaning on a sky-blue
// panel) and forwards the learner's input to it. It owns the player, the
// play timer that drives it, the command menu (BarMenu, its switches bound to
// the player's), the bookmark items (BookmarkMenu), the tool windows
// (ToolWindows) and the tray icon (TrayIcon), and runs the start-up and exit
// sequences (BarStartUpAndExit.cpp).
//
// Hooks for the desktop utilities and screen capture (all optional):
//  - Options::echo: the title echo, called at every play step with
//    word + 10 blanks + meaning (GBK), after the labels are laid out and
//    before the word is spoken. Empty: nothing is echoed.
//  - Options::popupBlockerSwitch: switches the pop-up blocker on and off
//    with "禁止IE弹出窗口" (the blocker runs its 10 ms check itself, and only
//    while a browser frame exists). Empty: the item only toggles its mark.
//  - Options::captureFactory: makes the capture service for this bar (the
//    bar is its CaptureDisplay) before start-up runs; start-up then opens the
//    capture dictionary and starts capture when both dictionary files exist,
//    closing the window closes the dictionary and the destructor stops
//    capture. Windows the service makes during start-up must not be children
//    of the bar: a child window made native before the bar is shown leaves
//    the bar's panel a native child whose repaints never reach the screen.
//
// On X11 the bar window carries the property _WORDLARK_INDEX (CARDINAL, 32
// bits): the index of the word on show, written after every play step, so
// that scripts and tests can follow the player.
//
// Options::frontRequest: the native message (an X11 ClientMessage type, a
// Windows window message) by which a second start of the program asks for
// the bar; the bar answers with BringToFront. 0: none.

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/BarLogic.h"
#include "app/PlayTimer.h"
#include "capture/CaptureService.h"
#include "player/Player.h"
#include "windows/BarHost.h"

class QAction;
class QFrame;
class QLabel;
class QUrl;

namespace wl {

class AboutDialog;
class BarMenu;
class BookmarkMenu;
class Dialogs;
class ErrorReportDialog;
class ToolWindows;
class TrayIcon;

class BarWindow : public QWidget, public BarHost, public CaptureDisplay {
    Q_OBJECT
  public:
    using SpeechFactory = Player::SpeechFactory;
    using CaptureFactory = std::function<std::unique_ptr<CaptureService>(CaptureDisplay& display)>;

    struct Options {
        std::string dataPath;           // the learner's writable folder (portable: data/)
        std::string shippedPath;        // the shipped books; empty: dataPath
        std::string configFile;         // the settings file; empty: dataPath + "/config.ini"
        Dialogs* dialogs = nullptr;     // null: real boxes and dialogs owned by the bar
        SpeechFactory speechFactory;    // empty: speech unavailable
        CaptureFactory captureFactory;  // empty: no screen capture
        std::function<void(const std::string& gbkText)> echo;
        std::function<void(bool on)> popupBlockerSwitch;
        bool trayIcon = true;                         // false: never add a tray icon
        std::function<void(const QUrl&)> mailOpener;  // empty: the system's mail program
        std::function<void()> endRun;  // ends the message loop; empty: QCoreApplication::exit

        std::uint32_t frontRequest = 0;  // a second start's request, see above
    };

    // Builds the bar and runs StartUp.
    explicit BarWindow(Options options);
    // Removes the tray icon, stops capture, closes the tool windows.
    ~BarWindow() override;

    // The application title, the hint of the icon.
    static constexpr const char* kAppTitle = "云帆记词";

    // The bar's own colours: the panel and the captions on it, whatever the
    // desktop's palette.
    static constexpr QColor kPanelColor{166, 202, 240};
    static constexpr QColor kWordColor{0, 0, 0};
    static constexpr QColor kBracketColor{0, 0, 255};
    static constexpr QColor kPhoneticColor{202, 0, 0};
    static constexpr QColor kMeaningColor{0, 0, 0};

    // BarHost
    QWidget* BarWidget() override { return this; }
    Player& Model() override { return *player_; }
    Dialogs& Boxes() override { return *dialogs_; }

    // CaptureDisplay
    void SetWordCaption(const std::string& gbk) override;
    void SetMeaningCaption(const std::string& gbk) override;
    int WordLabelWidth() const override;
    void SetWordLabelWidth(int width) override;
    void LayoutBar() override;

    // Start-up and exit (BarStartUpAndExit.cpp).
    void StartUp();
    void Exit();  // "退  出": writes the settings, ends the loop
    // The session ends (SIGTERM, SIGHUP, Windows' end of session): saves
    // what "退  出" saves and ends the run. Nobody is there to answer a box,
    // so a settings file that cannot be written is reported on stderr.
    void EndSession();
    // The session manager asks for the program's data before the session
    // ends (and ends the program itself afterwards): saves what "退  出"
    // saves.
    void SaveForSession();
    // Shows the error report dialog (once per run) with message; every
    // error that escapes a handler comes here.
    void ReportError(const std::string& message);

    // Playing.
    void PlayNextWord();        // a tick of the play timer
    void ShowDelayedMeaning();  // a tick of the meaning delay timer
    void SpeakShownWord();      // a click on the word

    // The mouse on the icon, in the icon's coordinates.
    void StartDrag(Qt::MouseButton button, int x, int y);  // left button: the drag point
    void DragBar(int x, int y);                            // while the left button is down
    void ToggleDiscTray();                                 // a double click

    // Puts the bar at p (its left and top edges): its new home.
    void MoveBar(Point p);

    // The tool windows the menu opens.
    ToolWindows& Tools() { return *tools_; }

    // Tests: replaces the "left button down now" query of the drag.
    void SetLeftButtonQuery(std::function<bool()> query) { leftButtonDown_ = std::move(query); }

    // The parts, for the tests.
    QFrame* Panel() const { return panel_; }
    QLabel* IconLabel() const { return iconLabel_; }
    QLabel* WordLabel() const { return wordLabel_; }
    QLabel* OpenBracketLabel() const { return openBracketLabel_; }
    QLabel* PhoneticLabel() const { return phoneticLabel_; }
    QLabel* CloseBracketLabel() const { return closeBracketLabel_; }
    QLabel* MeaningLabel() const { return meaningLabel_; }
    BarMenu& CommandMenu() const { return *menu_; }
    bool PlayTimerRunning() const { return playTimer_.Running(); }
    const PlayTimer& MeaningDelayTimer() const { return meaningDelayTimer_; }
    bool HasTrayIcon() const { return trayIcon_ != nullptr; }
    ErrorReportDialog* ErrorDialog() const { return errorDialog_.get(); }  // null until an error
    AboutDialog* AboutWindow() const { return aboutDialog_.get(); }        // null until first shown

    // Captions as the bar holds them (GBK).
    const std::string& WordCaption() const { return wordCaption_; }
    const std::string& PhoneticCaption() const { return phoneticCaption_; }
    const std::string& MeaningCaption() const { return meaningCaption_; }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildWindow();
    void ConnectMenu();
    // Connects action to handler, run through Guard.
    void OnTriggered(QAction* action, std::function<void()> handler);
    // Runs handler; an escaping error goes to ReportError.
    void Guard(const std::function<void()>& handler);
    void SetCaption(QLabel* label, std::string& store, const std::string& gbk);
    // Binds a menu switch to the player's: a click changes the player, and
    // the mark always shows the player's switch.
    void BindSwitch(QAction* action, PlayerSwitch which);
    // Follows the player: draws its steps, applies its opacity, sets the marks.
    void FollowPlayer(PlayerChange change);
    void ShowStep(const StepResult& r);
    void SyncSwitchMarks();

    // Start-up steps, in their order (the player's own steps between them).
    void PlaceBar();
    void StartSpeech();
    bool OpenWordStore();  // false: the book has no words, start-up stops
    void ShowTrayIcon();
    void StartCapture();
    // The capture switch changed while running: capture starts or stops.
    void FollowCaptureSwitch();
    // Exit steps, in their order.
    void StopPlaying();
    void EndRun();
    void CloseCaptureDictionary();  // the step of the system's close command
    void RemoveTrayIcon();          // the destructor's

    // Menu commands.
    void ShowCommandMenu(const QPoint& globalPos);
    void BringToFront();  // shown again when hidden or minimized, raised, activated
    void ShowAboutDialog();
    void SetAlwaysOnTop(bool on);
    void SwitchPopupBlocker(bool on);
    void MarkShownWordKnown();  // "标记为熟词"

    QFrame* panel_ = nullptr;
    QLabel* iconLabel_ = nullptr;
    QLabel* wordLabel_ = nullptr;
    QLabel* openBracketLabel_ = nullptr;
    QLabel* phoneticLabel_ = nullptr;
    QLabel* closeBracketLabel_ = nullptr;
    QLabel* meaningLabel_ = nullptr;
    // The play timer as the player's clock.
    class TimerClock : public PlayClock {
      public:
        explicit TimerClock(PlayTimer& timer) : timer_(timer) {}
        void SetInterval(std::uint32_t ms) override { timer_.SetInterval(ms); }
        void SetEnabled(bool on) override { timer_.SetEnabled(on); }

      private:
        PlayTimer& timer_;
    };

    PlayTimer playTimer_;
    PlayTimer meaningDelayTimer_;
    TimerClock clock_{playTimer_};

    Options options_;
    Dialogs* dialogs_ = nullptr;
    std::unique_ptr<Dialogs> ownDialogs_;
    std::unique_ptr<Player> player_;
    Player::Subscription playerSubscription_;
    std::unique_ptr<CaptureService> capture_;
    std::unique_ptr<ErrorReportDialog> errorDialog_;
    std::unique_ptr<AboutDialog> aboutDialog_;
    TrayIcon* trayIcon_ = nullptr;
    std::string wordCaption_, phoneticCaption_, meaningCaption_;
    Point dragPoint_;
    BarPlacement place_;  // home where the bar was put, and where it is drawn
    std::function<bool()> leftButtonDown_;
    bool sessionEnding_ = false;
    std::unique_ptr<BarMenu> menu_;
    std::unique_ptr<BookmarkMenu> bookmarks_;
    std::unique_ptr<ToolWindows> tools_;
};

}  // namespace wl
