#pragma once

// BarWindow: the word bar. A borderless, topmost, semi-transparent strip that
// plays the current word book (icon, word, [phonetic], meaning on a sky-blue
// panel), owns the player's state, the command menu (BarMenu), the bookmark
// items (BookmarkMenu) and the tray icon (TrayIcon), and runs the start-up
// and exit sequences (BarStartUpAndExit.cpp).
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

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/BarLogic.h"
#include "app/PlayTimer.h"
#include "capture/CaptureService.h"
#include "player/BarState.h"
#include "player/PlayEngine.h"
#include "windows/BarHost.h"

class QAction;
class QFrame;
class QLabel;
class QUrl;

namespace wl {

class Notifier;
class AboutDialog;
class BarMenu;
class BookmarkMenu;
class WordStore;
class SpeechClient;
class ErrorReportDialog;
class TrayIcon;

class BarWindow : public QWidget, public BarHost, public CaptureDisplay {
    Q_OBJECT
  public:
    // Makes the speech wrapper, or null when none can be made. The bar calls
    // Initialize on it.
    using SpeechFactory = std::function<std::unique_ptr<SpeechClient>(Notifier& notifier)>;
    using CaptureFactory =
        std::function<std::unique_ptr<CaptureService>(CaptureDisplay& display, QWidget* bar)>;

    struct Options {
        std::string dataPath;           // the learner's writable folder (portable: data/)
        std::string shippedPath;        // the shipped books; empty: dataPath
        std::string configFile;         // the settings file; empty: dataPath + "/config.ini"
        Notifier* notifier = nullptr;   // null: message boxes owned by the bar
        SpeechFactory speechFactory;    // empty: speech unavailable
        CaptureFactory captureFactory;  // empty: no screen capture
        std::function<void(const std::string& gbkText)> echo;
        std::function<void(bool on)> popupBlockerSwitch;
        bool trayIcon = true;                         // false: never add a tray icon
        std::function<void(const QUrl&)> mailOpener;  // empty: the system's mail program
        std::function<void()> endRun;  // ends the message loop; empty: QCoreApplication::exit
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
    BarState& State() override { return state_; }
    WordStore* Store() override { return store_.get(); }
    SpeechClient* Speech() override { return speech_.get(); }
    void OpenBook(const std::string& name) override;
    std::uint32_t PlayInterval() const override { return playTimer_.Interval(); }
    void SetPlayInterval(std::uint32_t ms) override { playTimer_.SetInterval(ms); }
    bool PlayTimerActive() const override { return playTimer_.Enabled(); }
    void StartPlayTimer() override { playTimer_.SetEnabled(true); }
    std::uint8_t Opacity() const override { return alpha_; }
    void SetOpacity(std::uint8_t alpha) override;
    bool RangeEnabled() const override;
    void LoadBookmarks() override;
    std::string BookmarkPath() const override;

    // CaptureDisplay
    void SetWordCaption(const std::string& gbk) override;
    void SetMeaningCaption(const std::string& gbk) override;
    int WordLabelWidth() const override;
    void SetWordLabelWidth(int width) override;
    void LayoutBar() override;

    // Start-up and exit (BarStartUpAndExit.cpp).
    void StartUp();
    void Exit();  // "退  出": writes the settings, ends the loop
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

    // Moves the bar (its left and top edges) to p.
    void MoveBar(Point p);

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
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildWindow();
    void ConnectMenu();
    // Connects action to handler, run through Guard.
    void OnTriggered(QAction* action, std::function<void()> handler);
    // Runs handler; an escaping error goes to ReportError.
    void Guard(const std::function<void()>& handler);
    void SetCaption(QLabel* label, std::string& store, const std::string& gbk);

    // Start-up steps, in their order.
    void PlaceBar();
    void ClearWordLists();
    void StartSpeech();
    void RestoreSettings();
    bool OpenWordStore();  // false: the book has no words, start-up stops
    void StartPlaying();
    void ShowTrayIcon();
    void StartCapture();
    // Exit steps, in their order.
    std::string SaveSettings();  // the reason it failed; empty: saved
    void StopPlaying();
    void StopSpeech();
    void EndRun();
    void CloseCaptureDictionary();  // the step of the system's close command
    void RemoveTrayIcon();          // the destructor's

    // Menu commands.
    void ShowCommandMenu(const QPoint& globalPos);
    void BringToFront();
    void ShowAboutDialog();
    void TogglePause();
    void ToggleDelayedMeaning();
    void ToggleRandomOrder();
    void ToggleMute();
    void ToggleAlwaysOnTop();
    void TogglePopupBlocker();
    void ToggleBookmarkRange();

    QFrame* panel_ = nullptr;
    QLabel* iconLabel_ = nullptr;
    QLabel* wordLabel_ = nullptr;
    QLabel* openBracketLabel_ = nullptr;
    QLabel* phoneticLabel_ = nullptr;
    QLabel* closeBracketLabel_ = nullptr;
    QLabel* meaningLabel_ = nullptr;
    PlayTimer playTimer_;
    PlayTimer meaningDelayTimer_;

    Options options_;
    Notifier* notifier_ = nullptr;
    std::unique_ptr<Notifier> ownNotifier_;
    BarState state_;
    PlayEngine engine_;
    std::unique_ptr<WordStore> store_;
    std::unique_ptr<SpeechClient> speech_;
    std::unique_ptr<CaptureService> capture_;
    std::unique_ptr<ErrorReportDialog> errorDialog_;
    std::unique_ptr<AboutDialog> aboutDialog_;
    TrayIcon* trayIcon_ = nullptr;
    std::uint8_t alpha_ = 255;
    std::string wordCaption_, phoneticCaption_, meaningCaption_;
    Point dragPoint_;
    Point barPos_;  // where the bar was put; the bar moves only when told to
    std::function<bool()> leftButtonDown_;
    std::unique_ptr<BarMenu> menu_;
    std::unique_ptr<BookmarkMenu> bookmarks_;
};

}  // namespace wl
