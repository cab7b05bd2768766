#include "app/BarWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <exception>
#include <utility>

#include "app/AboutDialog.h"
#include "app/AppIcon.h"
#include "app/BarMenu.h"
#include "app/BarWin32.h"
#include "app/BarX11.h"
#include "app/BookmarkMenu.h"
#include "app/ErrorReportDialog.h"
#include "app/TrayIcon.h"
#include "app/WlApplication.h"
#include "base/ByteString.h"
#include "base/Gbk.h"
#include "platform/CdTray.h"
#include "player/KnownWords.h"
#include "speech/SpeechClient.h"
#include "windows/Dialogs.h"
#include "windows/ToolWindows.h"
#include "wordbook/Phonetic.h"

namespace wl {
namespace {

QString QFromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The captions' bold 13-pixel sans: a Latin sans first, a CJK font for the
// Chinese meaning (and any Chinese in a word); Linux's faces, then Windows'.
QFont CaptionBold() {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI"),
                   QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei")});
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

QFont PhoneticFont() {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI"),
                   QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei")});
    f.setPixelSize(15);
    return f;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QFont& font, const QColor& color,
                  int left, int top) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setFont(font);
    label->setContentsMargins(0, 0, 0, 0);
    label->setAutoFillBackground(false);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->move(left, top);
    return label;
}

}  // namespace

BarWindow::BarWindow(Options options)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), options_(std::move(options)) {
    if (options_.dialogs != nullptr) {
        dialogs_ = options_.dialogs;
    } else {
        ownDialogs_ = std::make_unique<QtDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    player_ = std::make_unique<Player>(
        Player::Options{options_.dataPath, options_.shippedPath, options_.configFile,
                        options_.speechFactory, &clock_},
        *dialogs_);
    playerSubscription_ = player_->Subscribe([this](PlayerChange change) { FollowPlayer(change); });
    leftButtonDown_ = [] { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; };
    BuildWindow();
    tools_ = std::make_unique<ToolWindows>(*this);
    menu_ = std::make_unique<BarMenu>(this);
    bookmarks_ = std::make_unique<BookmarkMenu>(
        *player_, *tools_, menu_->BookmarkSubmenu(),
        [this](const std::function<void()>& handler) { Guard(handler); });
    ConnectMenu();

    connect(&playTimer_, &PlayTimer::timeout, this, [this] { Guard([this] { PlayNextWord(); }); });
    connect(&meaningDelayTimer_, &PlayTimer::timeout, this,
            [this] { Guard([this] { ShowDelayedMeaning(); }); });

    if (options_.captureFactory) capture_ = options_.captureFactory(*this);
    StartUp();
}

// The tray icon goes, then capture stops (also when it never started).
// Nothing here may throw.
BarWindow::~BarWindow() {
    WlApplication::SetExceptionHandler({});
    playTimer_.SetEnabled(false);
    meaningDelayTimer_.SetEnabled(false);
    RemoveTrayIcon();
    try {
        if (capture_) capture_->StopCapture();
    } catch (const std::exception&) {
    }
    tools_.reset();
    playerSubscription_.Reset();
}

void BarWindow::BuildWindow() {
    setObjectName("barWindow");
    setWindowTitle(QFromUtf8(kAppTitle));
    setWindowIcon(AppIcon());
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(kPanelWidth, kPanelHeight);

    panel_ = new QFrame(this);
    panel_->setObjectName("panel");
    panel_->setGeometry(0, 0, kPanelWidth, kPanelHeight);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setLineWidth(1);
    panel_->setAutoFillBackground(true);
    // The panel's colour is fixed, so is everything drawn on it: a palette of
    // its own, not the desktop's (a dark one would put light text on it).
    panel_->setPalette(QPalette(kPanelColor));

    iconLabel_ = new QLabel(panel_);
    iconLabel_->setObjectName("iconLabel");
    iconLabel_->setGeometry(6, 0, 27, 25);
    iconLabel_->setAlignment(Qt::AlignCenter);
    iconLabel_->setPixmap(AppIconPixmap(25));
    iconLabel_->setCursor(Qt::PointingHandCursor);
    iconLabel_->setToolTip(QFromUtf8(kAppTitle));
    iconLabel_->installEventFilter(this);

    wordLabel_ = MakeLabel(panel_, "wordLabel", CaptionBold(), kWordColor, kWordLeft, 6);
    openBracketLabel_ = MakeLabel(panel_, "openBracketLabel", CaptionBold(), kBracketColor, 95, 6);
    phoneticLabel_ = MakeLabel(panel_, "phoneticLabel", PhoneticFont(), kPhoneticColor, 104, 6);
    closeBracketLabel_ =
        MakeLabel(panel_, "closeBracketLabel", CaptionBold(), kBracketColor, 127, 6);
    meaningLabel_ = MakeLabel(panel_, "meaningLabel", CaptionBold(), kMeaningColor, 175, 8);
    wordLabel_->installEventFilter(this);

    std::string open = "[";
    std::string close = "]";
    SetCaption(openBracketLabel_, open, "[");
    SetCaption(closeBracketLabel_, close, "]");
    SetCaption(wordLabel_, wordCaption_, "I love word!");
    SetCaption(phoneticLabel_, phoneticCaption_, "");
    SetCaption(meaningLabel_, meaningCaption_, Utf8ToGbk("飞羽词卡"));
}

void BarWindow::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ReportError(e.what());
    } catch (...) {
        ReportError("Unknown error");
    }
}

// ---------------------------------------------------------------- errors

void BarWindow::ReportError(const std::string& message) {
    // Every error message is UTF-8 where it is raised.
    player_->RecordError(message);
    if (errorDialog_) return;
    errorDialog_ =
        std::make_unique<ErrorReportDialog>(player_->State().lastError, options_.mailOpener);
    errorDialog_->show();
}

// ---------------------------------------------------------------- labels

void BarWindow::SetCaption(QLabel* label, std::string& store, const std::string& gbk) {
    store = gbk;
    const QString text =
        label == phoneticLabel_ ? QFromUtf8(PhoneticToIpa(gbk)) : QFromUtf8(GbkToUtf8(gbk));
    label->setText(text);
    const QFontMetrics fm(label->font());
    label->resize(text.isEmpty() ? 0 : fm.horizontalAdvance(text), fm.height());
}

void BarWindow::SetWordCaption(const std::string& gbk) {
    SetCaption(wordLabel_, wordCaption_, gbk);
}

void BarWindow::SetMeaningCaption(const std::string& gbk) {
    SetCaption(meaningLabel_, meaningCaption_, gbk);
}

int BarWindow::WordLabelWidth() const { return wordLabel_->width(); }

void BarWindow::SetWordLabelWidth(int width) { wordLabel_->resize(width, wordLabel_->height()); }

void BarWindow::LayoutBar() {
    // The meaning at full length: a cut one from the last layout comes back.
    SetCaption(meaningLabel_, meaningCaption_, std::string(meaningCaption_));
    BarLabels l;
    auto geom = [](const QLabel* label) {
        return LabelGeom{label->x(), label->width(), !label->isHidden()};
    };
    l.word = geom(wordLabel_);
    l.open = geom(openBracketLabel_);
    l.phonetic = geom(phoneticLabel_);
    l.close = geom(closeBracketLabel_);
    l.meaning = geom(meaningLabel_);
    l.phoneticEmpty = phoneticCaption_.empty();
    l.meaningEmpty = meaningCaption_.empty();

    // On its screen a bar too wide for its place is drawn further left while
    // this word is on show; one wider than the screen shows its meaning cut
    // at the edge, the whole of it in the tip. Home stays where it was put.
    const Point home = place_.Home();
    const QScreen* screen = QGuiApplication::screenAt(QPoint(home.x, home.y));
    if (screen == nullptr) screen = this->screen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect();
    const int laidOut = LayoutBarLabels(l);
    const BarFit fit = place_.Fit(laidOut, l.meaning.width, area.x(), area.width());
    const int w = fit.width;
    if (fit.meaningWidth < l.meaning.width) {
        const QString full = meaningLabel_->text();
        meaningLabel_->setText(
            meaningLabel_->fontMetrics().elidedText(full, Qt::ElideRight, fit.meaningWidth));
        meaningLabel_->setToolTip(full);
        l.meaning.width = fit.meaningWidth;
    } else {
        meaningLabel_->setToolTip(QString());
    }

    openBracketLabel_->setVisible(l.open.visible);
    closeBracketLabel_->setVisible(l.close.visible);
    phoneticLabel_->setVisible(l.phonetic.visible);
    openBracketLabel_->move(l.open.left, openBracketLabel_->y());
    phoneticLabel_->move(l.phonetic.left, phoneticLabel_->y());
    closeBracketLabel_->move(l.close.left, closeBracketLabel_->y());
    meaningLabel_->setGeometry(l.meaning.left, meaningLabel_->y(), l.meaning.width,
                               meaningLabel_->height());

    panel_->resize(w, panel_->height());
    // Drawn at its fitted place: the position it was given, not the one a
    // window manager may have reported while reparenting it.
    const Point shown = place_.Shown();
    setGeometry(shown.x, shown.y, w, panel_->height());

    const BarState& state = player_->State();
    std::string hint = BarHint(GbkToUtf8(state.bookName), state.wordIndex);
    if (!state.knownWords.Empty()) hint += " " + UnknownLeftText(state.unknownLeft);
    panel_->setToolTip(QFromUtf8(hint));
}

// ---------------------------------------------------------------- playing

// A tick of the play timer: the player steps, and the step comes back
// through FollowPlayer to be drawn before the word is spoken.
void BarWindow::PlayNextWord() { player_->Step(); }

void BarWindow::FollowPlayer(PlayerChange change) {
    switch (change) {
        case PlayerChange::Step:
            ShowStep(player_->LastStep());
            break;
        case PlayerChange::Opacity:
            setWindowOpacity(player_->Opacity() / 255.0);
            break;
        case PlayerChange::Timer:
        case PlayerChange::Switch:
            SyncSwitchMarks();
            break;
        case PlayerChange::Bookmarks:
            bookmarks_->Reload();
            break;
        case PlayerChange::ScreenCapture:
            FollowCaptureSwitch();
            break;
        case PlayerChange::Book:
        case PlayerChange::Position:
        case PlayerChange::KnownWords:
        case PlayerChange::Books:
        case PlayerChange::Voice:
            break;
    }
}

void BarWindow::ShowStep(const StepResult& r) {
    SetX11Cardinal(this, "_WORDLARK_INDEX", static_cast<std::uint32_t>(player_->State().wordIndex));
    if (r.allKnown) {
        // Nothing left to learn here: the bar says so, nothing is spoken.
        meaningDelayTimer_.SetEnabled(false);
        SetCaption(wordLabel_, wordCaption_, "");
        SetCaption(phoneticLabel_, phoneticCaption_, "");
        SetCaption(meaningLabel_, meaningCaption_, Utf8ToGbk(kAllKnownText));
        LayoutBar();
        return;
    }
    if (!r.hasWord) return;  // an empty book: nothing to show

    SetCaption(wordLabel_, wordCaption_, r.word);
    SetCaption(phoneticLabel_, phoneticCaption_, r.phonetic);
    if (r.delayMeaning) {
        SetCaption(meaningLabel_, meaningCaption_, "");
        meaningDelayTimer_.SetEnabled(true);
        meaningDelayTimer_.SetInterval(r.delayMs);
    } else {
        SetCaption(meaningLabel_, meaningCaption_, r.meaning);
    }
    LayoutBar();

    if (options_.echo) options_.echo(r.echo);
}

void BarWindow::ShowDelayedMeaning() {
    SetCaption(meaningLabel_, meaningCaption_, player_->DelayedMeaning());
    LayoutBar();
    meaningDelayTimer_.SetEnabled(false);
}

void BarWindow::SpeakShownWord() {
    if (SpeechClient* speech = player_->Speech()) speech->Say(Trim(wordCaption_));
}

// ---------------------------------------------------------------- mouse

bool BarWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == iconLabel_) {
        // Icon coordinates are taken from the pointer's screen position and
        // the place the bar is drawn at, so motion events that were generated
        // before the last move reached the server do not count twice.
        const auto iconPoint = [this](const QMouseEvent* me) {
            const QPoint global = me->globalPosition().toPoint();
            const QPoint origin =
                QPoint(place_.Shown().x, place_.Shown().y) + iconLabel_->mapTo(this, QPoint(0, 0));
            return global - origin;
        };
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease: {
                const auto* me = static_cast<QMouseEvent*>(event);
                const QPoint p = iconPoint(me);
                Guard([&] { StartDrag(me->button(), p.x(), p.y()); });
                return false;
            }
            case QEvent::MouseMove: {
                const QPoint p = iconPoint(static_cast<QMouseEvent*>(event));
                Guard([&] { DragBar(p.x(), p.y()); });
                return true;
            }
            case QEvent::MouseButtonDblClick:
                Guard([this] { ToggleDiscTray(); });
                return true;
            default:
                break;
        }
    } else if (watched == wordLabel_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && wordLabel_->rect().contains(me->position().toPoint()))
            Guard([this] { SpeakShownWord(); });
    }
    return QWidget::eventFilter(watched, event);
}

void BarWindow::StartDrag(Qt::MouseButton button, int x, int y) {
    if (button == Qt::LeftButton) dragPoint_ = Point{x, y};
}

void BarWindow::DragBar(int x, int y) {
    if (!leftButtonDown_()) return;
    const Point p = place_.Drag(Point{x, y}, dragPoint_);
    move(p.x, p.y);
    tools_->FollowBar();
}

void BarWindow::MoveBar(Point p) {
    place_.MoveTo(p);
    move(p.x, p.y);
}

void BarWindow::ToggleDiscTray() { ToggleCdTray(); }

// The bar has no taskbar button (a tool window that also asks the window
// manager to skip it), so it is reached through itself and the tray icon.
void BarWindow::showEvent(QShowEvent* event) {
    SetX11SkipTaskbar(this);
    QWidget::showEvent(event);
}

// ---------------------------------------------------------------- menu

void BarWindow::OnTriggered(QAction* action, std::function<void()> handler) {
    connect(action, &QAction::triggered, this,
            [this, handler = std::move(handler)] { Guard(handler); });
}

// Qt toggles the mark on a click; the player then decides, and the marks are
// set from the player's switches whenever they change (a refused change, as
// muting without speech, puts the mark back).
void BarWindow::BindSwitch(QAction* action, PlayerSwitch which) {
    connect(action, &QAction::triggered, this, [this, action, which](bool checked) {
        Guard([&] { player_->SetSwitch(which, checked); });
        action->setChecked(player_->Switch(which));
    });
}

void BarWindow::SyncSwitchMarks() {
    const BarMenu& m = *menu_;
    const std::pair<QAction*, PlayerSwitch> marks[] = {
        {m.PauseAction(), PlayerSwitch::Paused},
        {m.DelayMeaningAction(), PlayerSwitch::DelayMeaning},
        {m.RandomAction(), PlayerSwitch::RandomOrder},
        {m.MuteAction(), PlayerSwitch::Mute},
        {m.SkipKnownAction(), PlayerSwitch::SkipKnown},
        {m.BookmarkRangeAction(), PlayerSwitch::BookmarkRange},
    };
    for (const auto& [action, which] : marks) action->setChecked(player_->Switch(which));
}

void BarWindow::ConnectMenu() {
    const BarMenu& m = *menu_;
    connect(m.Menu(), &QMenu::aboutToShow, this, [this] { Guard([this] { BringToFront(); }); });

    OnTriggered(m.AboutAction(), [this] { ShowAboutDialog(); });
    OnTriggered(m.AddBookmarkAction(), [this] { bookmarks_->AddBookmarkHere(); });
    OnTriggered(m.EditBookmarksAction(), [this] { bookmarks_->EditBookmarks(); });

    BindSwitch(m.PauseAction(), PlayerSwitch::Paused);
    BindSwitch(m.DelayMeaningAction(), PlayerSwitch::DelayMeaning);
    BindSwitch(m.RandomAction(), PlayerSwitch::RandomOrder);
    BindSwitch(m.MuteAction(), PlayerSwitch::Mute);
    BindSwitch(m.SkipKnownAction(), PlayerSwitch::SkipKnown);
    BindSwitch(m.BookmarkRangeAction(), PlayerSwitch::BookmarkRange);
    OnTriggered(m.MarkKnownAction(), [this] { MarkShownWordKnown(); });

    OnTriggered(m.SettingsAction(), [this] { tools_->OpenSettings(SettingsTab::System); });
    const std::pair<QAction*, AdjustmentMode> strips[] = {
        {m.IntervalAction(), AdjustmentMode::PlayInterval},
        {m.SpeechRateAction(), AdjustmentMode::SpeechRate},
        {m.ProgressAction(), AdjustmentMode::Progress},
        {m.OpacityAction(), AdjustmentMode::Opacity},
    };
    for (const auto& [action, mode] : strips)
        OnTriggered(action, [this, mode] { tools_->OpenAdjustmentStrip(mode); });
    connect(m.AlwaysOnTopAction(), &QAction::triggered, this,
            [this](bool on) { Guard([&] { SetAlwaysOnTop(on); }); });
    connect(m.PopupBlockerAction(), &QAction::triggered, this,
            [this](bool on) { Guard([&] { SwitchPopupBlocker(on); }); });

    OnTriggered(m.ChooseBookAction(), [this] { tools_->OpenBookChooser(); });
    OnTriggered(m.ConvertBookAction(), [this] { tools_->OpenConverter(); });

    OnTriggered(m.PlayListAction(), [this] { tools_->OpenPlayList(); });
    OnTriggered(m.FindWordAction(), [this] { tools_->OpenSettings(SettingsTab::Search); });
    OnTriggered(m.ExitAction(), [this] { Exit(); });
}

void BarWindow::contextMenuEvent(QContextMenuEvent* event) {
    ShowCommandMenu(event->globalPos());
    event->accept();
}

void BarWindow::ShowCommandMenu(const QPoint& globalPos) { menu_->Menu()->popup(globalPos); }

void BarWindow::BringToFront() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// A second start's request is answered once the native event is handled.
// Every time the window is mapped its opacity is written again, for
// compositors that ignore the value set before the map. Windows' end of
// session saves (and ends the run); Qt still answers its messages.
bool BarWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const std::uint32_t request = options_.frontRequest;
    if (request != 0 && (IsX11ClientMessage(eventType, message, request) ||
                         IsWin32Message(eventType, message, request))) {
        QMetaObject::invokeMethod(
            this, [this] { Guard([this] { BringToFront(); }); }, Qt::QueuedConnection);
        return true;
    }
    if (IsX11MapNotify(eventType, message)) ReapplyX11Opacity(this);
    switch (SessionEndIn(eventType, message)) {
        case SessionEndMessage::Query:
            Guard([this] { SaveForSession(); });
            break;
        case SessionEndMessage::End:
            Guard([this] { EndSession(); });
            break;
        case SessionEndMessage::None:
            break;
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void BarWindow::ShowAboutDialog() {
    if (!aboutDialog_) aboutDialog_ = std::make_unique<AboutDialog>();
    aboutDialog_->exec();
}

// The bar keeps its native window: setWindowFlag would make a new one and
// lose what was set on the old one (no taskbar entry, position, opacity).
// The widget's flag changes without telling the window system, and the
// window's own flag change asks the window manager to change only the
// stacking state (on X11 a _NET_WM_STATE message for the mapped window).
void BarWindow::SetAlwaysOnTop(bool on) {
    menu_->AlwaysOnTopAction()->setChecked(on);
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle()) window->setFlags(flags);
    if (isVisible() && on) raise();
}

void BarWindow::SwitchPopupBlocker(bool on) {
    // The mark changes only once the blocker has been switched.
    menu_->PopupBlockerAction()->setChecked(!on);
    if (options_.popupBlockerSwitch) options_.popupBlockerSwitch(on);
    menu_->PopupBlockerAction()->setChecked(on);
}

// The word the player shows becomes known; with "跳过熟词" on, play passes
// over it from the next step. Nothing while the bar shows something else (its
// design captions before the first step, a captured word, the all-known text).
void BarWindow::MarkShownWordKnown() {
    if (player_->MarkShownWordKnown(wordCaption_)) LayoutBar();
}

}  // namespace wl
