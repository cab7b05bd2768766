#pragma once

// BarWindow: the word bar. A borderless, topmost, semi-transparent strip that
// plays the current word book (icon, word, [phonetic], meaning on a sky-blue
// panel), owns the player's state, the command menu PopupMenu1 and the tray
// icon, and runs the start-up (FormCreate) and exit (N2Click) sequences.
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
//    FormClose closes the dictionary and FormDestroy stops capture.
//    Windows the service makes during start-up must not be children of the
//    bar: a child window made native before the bar is shown leaves the
//    bar's panel a native child whose repaints never reach the screen.
//
// On X11 the bar window carries the property _WORDLARK_INDEX (CARDINAL, 32
// bits): the index of the word on show, written after every play step, so
// that scripts and tests can follow the player.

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
class QMenu;
class QSystemTrayIcon;
class QUrl;

namespace wl {

class Notifier;
class AboutDialog;
class WordStore;
class SpeechClient;
class ErrorReportDialog;

class BarWindow : public QWidget, public BarHost, public CaptureDisplay {
    Q_OBJECT
  public:
    // Makes the speech wrapper, or null when none can be made. The bar calls
    // Initialize on it.
    using SpeechFactory = std::function<std::unique_ptr<SpeechClient>(Notifier& notifier)>;
    using CaptureFactory =
        std::function<std::unique_ptr<CaptureService>(CaptureDisplay& display, QWidget* bar)>;

    struct Options {
        std::string dataPath;           // DataPath: program folder + "/data"
        Notifier* notifier = nullptr;   // null: message boxes owned by the bar
        SpeechFactory speechFactory;    // empty: speech unavailable
        CaptureFactory captureFactory;  // empty: no screen capture
        std::function<void(const std::string& gbkText)> echo;
        std::function<void(bool on)> popupBlockerSwitch;
        bool trayIcon = true;                         // false: never add a tray icon
        std::function<void(const QUrl&)> mailOpener;  // empty: the system's mail program
        std::function<void()> endRun;  // ends the message loop; empty: QCoreApplication::exit
    };

    // Builds the bar and runs FormCreate.
    explicit BarWindow(Options options);
    // FormDestroy.
    ~BarWindow() override;

    // The application title, the hint of the icon.
    static constexpr const char* kAppTitle = "云帆记词";

    // BarHost
    QWidget* BarWidget() override { return this; }
    BarState& State() override { return state_; }
    WordStore* Store() override { return store_.get(); }
    SpeechClient* Speech() override { return speech_.get(); }
    void OpenBook(const std::string& name) override;
    std::uint32_t PlayInterval() const override { return Timer1.Interval(); }
    void SetPlayInterval(std::uint32_t ms) override { Timer1.SetInterval(ms); }
    bool PlayTimerActive() const override { return Timer1.Enabled(); }
    void StartPlayTimer() override { Timer1.SetEnabled(true); }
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

    // Start-up and end.
    void FormCreate();
    void N2Click();    // "退  出": writes the settings, ends the loop
    void FormClose();  // the window is closed by the system
    void AppException(const std::string& message);

    // Play engine.
    void Timer1Timer();
    void Timer2Timer();
    void N5Click();
    void N7Click();
    void N8Click();
    void l_WordClick();

    // Mouse on the icon.
    void Image1MouseDown(Qt::MouseButton button, int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1DblClick();
    void N21Click();

    // Menu.
    void PopupMenu1Popup();
    void N1Click();
    void N3Click();
    void N4Click();
    void N16Click();
    void N19Click();
    void N33Click();
    void N34Click();
    void IE1Click();

    // Bookmarks.
    void N29Click();
    void N30Click();
    void N32Click();
    void newitemclick(const std::string& gbkLine);

    // Tray.
    bool HasTrayIcon() const { return tray_ != nullptr; }
    void TrayContextRequested(const QPoint& globalPos);
    void TrayDoubleClicked();

    // Captions as the bar holds them (GBK).
    const std::string& WordCaption() const { return capWord_; }
    const std::string& YbCaption() const { return capYb_; }
    const std::string& CommCaption() const { return capComm_; }

    // Moves the bar (its left and top edges) to p.
    void MoveBar(Point p);

    // Tests: replaces the "left button down now" query of the drag.
    void SetLeftButtonQuery(std::function<bool()> query) { leftButtonDown_ = std::move(query); }

    // Components, named as in the design.
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* l_Word = nullptr;
    QLabel* l_Left = nullptr;
    QLabel* l_Yb = nullptr;
    QLabel* l_right = nullptr;
    QLabel* l_comm = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* MenuBM = nullptr;
    QAction *N16 = nullptr, *N30 = nullptr, *N29 = nullptr, *N31 = nullptr;
    QAction *N5 = nullptr, *N7 = nullptr, *N8 = nullptr, *N19 = nullptr;
    QAction *N3 = nullptr, *N12 = nullptr, *N11 = nullptr, *N14 = nullptr, *N10 = nullptr,
            *N21 = nullptr, *IE1 = nullptr;
    QAction *N1 = nullptr, *N4 = nullptr, *N32 = nullptr, *N34 = nullptr, *N33 = nullptr,
            *N2 = nullptr;
    PlayTimer Timer1;
    PlayTimer Timer2;
    ErrorReportDialog* frmerrmsg() const { return errorDialog_.get(); }
    AboutDialog* AboutBox() const { return aboutDialog_.get(); }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildWindow();
    void BuildMenu();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     std::function<void()> handler);
    QAction* AddSwitch(QMenu* menu, const char* name, const QString& caption, bool checked,
                       std::function<void()> handler);
    QAction* AddSeparator(QMenu* menu, const char* name);
    void AddBookmarkItem(const std::string& gbkLine);
    // Runs handler; an escaping error goes to AppException.
    void Guard(const std::function<void()>& handler);
    void SetCaption(QLabel* label, std::string& store, const std::string& gbk);
    void AddTrayIcon();
    void RemoveTrayIcon();
    void BringToFront();
    void EndRun();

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
    QSystemTrayIcon* tray_ = nullptr;
    std::uint8_t alpha_ = 255;
    std::string capWord_, capYb_, capComm_;
    Point drag_;
    Point barPos_;  // where the bar was put; the bar moves only when told to
    std::function<bool()> leftButtonDown_;
};

}  // namespace wl
