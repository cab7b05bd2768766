#include "app/BarWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <exception>

#include "app/AboutDialog.h"
#include "app/AppIcon.h"
#include "app/BarX11.h"
#include "app/ErrorReportDialog.h"
#include "app/WlApplication.h"
#include "base/ByteString.h"
#include "base/Convert.h"
#include "base/Gbk.h"
#include "platform/CdTray.h"
#include "player/Settings.h"
#include "speech/SpeechClient.h"
#include "windows/MessageBox.h"
#include "windows/ToolWindows.h"
#include "wordbook/Bookmark.h"
#include "wordbook/Phonetic.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Menu captions are shown exactly: "&" would otherwise mark an accelerator.
QString MenuCaption(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return t;
}

// The captions' bold 13-pixel sans: a Latin sans first, a CJK font for the
// Chinese meaning (and any Chinese in a word).
QFont CaptionBold() {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

QFont PhoneticFont() {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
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
    if (options_.notifier != nullptr) {
        notifier_ = options_.notifier;
    } else {
        ownNotifier_ = std::make_unique<QtNotifier>(this);
        notifier_ = ownNotifier_.get();
    }
    leftButtonDown_ = [] { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; };
    BuildWindow();
    BuildMenu();

    connect(&Timer1, &PlayTimer::timeout, this, [this] { Guard([this] { Timer1Timer(); }); });
    connect(&Timer2, &PlayTimer::timeout, this, [this] { Guard([this] { Timer2Timer(); }); });

    if (options_.captureFactory) capture_ = options_.captureFactory(*this, this);
    FormCreate();
}

// FormDestroy: the tray icon goes, then capture stops (also when it never
// started). Nothing here may throw.
BarWindow::~BarWindow() {
    WlApplication::SetExceptionHandler({});
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
    RemoveTrayIcon();
    try {
        if (capture_) capture_->StopCapture();
    } catch (const std::exception&) {
    }
    CloseToolWindows();
}

void BarWindow::BuildWindow() {
    setObjectName("FrmMain");
    setWindowTitle(Q(kAppTitle));
    setWindowIcon(AppIcon());
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(kPanelWidth, kPanelHeight);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, kPanelWidth, kPanelHeight);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(166, 202, 240));
    Panel1->setPalette(pal);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(6, 0, 27, 25);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(AppIconPixmap(25));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(Q(kAppTitle));
    Image1->installEventFilter(this);

    const QColor buttonText = palette().color(QPalette::ButtonText);
    const QColor windowText = palette().color(QPalette::WindowText);
    l_Word = MakeLabel(Panel1, "l_Word", CaptionBold(), buttonText, kWordLeft, 6);
    l_Left = MakeLabel(Panel1, "l_Left", CaptionBold(), QColor(0, 0, 255), 95, 6);
    l_Yb = MakeLabel(Panel1, "l_Yb", PhoneticFont(), QColor(202, 0, 0), 104, 6);
    l_right = MakeLabel(Panel1, "l_right", CaptionBold(), QColor(0, 0, 255), 127, 6);
    l_comm = MakeLabel(Panel1, "l_comm", CaptionBold(), windowText, 175, 8);
    l_Word->installEventFilter(this);

    std::string open = "[";
    std::string close = "]";
    SetCaption(l_Left, open, "[");
    SetCaption(l_right, close, "]");
    SetCaption(l_Word, capWord_, "I love word!");
    SetCaption(l_Yb, capYb_, "");
    SetCaption(l_comm, capComm_, Utf8ToGbk("飞羽词卡"));
}

QAction* BarWindow::AddItem(QMenu* menu, const char* name, const QString& caption,
                            std::function<void()> handler) {
    auto* action = menu->addAction(MenuCaption(caption));
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this,
            [this, handler = std::move(handler)] { Guard(handler); });
    return action;
}

// A switch keeps its mark under the handler's control: Qt's own toggle on
// trigger is undone before the handler runs.
QAction* BarWindow::AddSwitch(QMenu* menu, const char* name, const QString& caption, bool checked,
                              std::function<void()> handler) {
    auto* action = menu->addAction(MenuCaption(caption));
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    action->setChecked(checked);
    connect(action, &QAction::triggered, this,
            [this, action, handler = std::move(handler)](bool nowChecked) {
                action->setChecked(!nowChecked);
                Guard(handler);
            });
    return action;
}

QAction* BarWindow::AddSeparator(QMenu* menu, const char* name) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QLatin1String(name));
    return action;
}

void BarWindow::BuildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this] { Guard([this] { PopupMenu1Popup(); }); });

    auto submenu = [this](const char* name, const QString& caption) {
        QMenu* menu = PopupMenu1->addMenu(MenuCaption(caption));
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };

    N16 = AddItem(PopupMenu1, "N16", QStringLiteral("关于…"), [this] { N16Click(); });
    AddSeparator(PopupMenu1, "N20");

    MenuBM = submenu("MenuBM", QStringLiteral("书签设置"));
    N30 = AddItem(MenuBM, "N30", QStringLiteral("当前位置加入到书签"), [this] { N30Click(); });
    N29 = AddItem(MenuBM, "N29", QStringLiteral("编辑书签..."), [this] { N29Click(); });
    N31 = AddSeparator(MenuBM, "N31");

    QMenu* n24 = submenu("N24", QStringLiteral("播放选项"));
    N5 = AddSwitch(n24, "N5", QStringLiteral("暂停播放"), false, [this] { N5Click(); });
    N7 = AddSwitch(n24, "N7", QStringLiteral("词意缓出"), false, [this] { N7Click(); });
    N8 = AddSwitch(n24, "N8", QStringLiteral("随机播放"), false, [this] { N8Click(); });
    N19 = AddSwitch(n24, "N19", QStringLiteral("静    音"), false, [this] { N19Click(); });

    QMenu* n26 = submenu("N26", QStringLiteral("设置选项"));
    N3 = AddItem(n26, "N3", QStringLiteral("系统设置"), [this] { N3Click(); });
    AddSeparator(n26, "N28");
    N12 = AddItem(n26, "N12", QStringLiteral("播放间隔"),
                  [this] { OpenAdjustmentStrip(*this, AdjustmentMode::PlayInterval); });
    N11 = AddItem(n26, "N11", QStringLiteral("发音速度"),
                  [this] { OpenAdjustmentStrip(*this, AdjustmentMode::SpeechRate); });
    N14 = AddItem(n26, "N14", QStringLiteral("播放进度"),
                  [this] { OpenAdjustmentStrip(*this, AdjustmentMode::Progress); });
    AddSeparator(n26, "N6");
    N10 = AddItem(n26, "N10", QStringLiteral("窗口透明度"),
                  [this] { OpenAdjustmentStrip(*this, AdjustmentMode::Opacity); });
    N21 = AddSwitch(n26, "N21", QStringLiteral("窗口悬浮"), false, [this] { N21Click(); });
    AddSeparator(n26, "N27");
    IE1 = AddSwitch(n26, "IE1", QStringLiteral("禁止IE弹出窗口"), false, [this] { IE1Click(); });

    QMenu* n9 = submenu("N9", QStringLiteral("词库设置"));
    N1 = AddItem(n9, "N1", QStringLiteral("选择词库"), [this] { N1Click(); });
    N4 = AddItem(n9, "N4", QStringLiteral("转换词库"), [this] { N4Click(); });

    N32 = AddSwitch(PopupMenu1, "N32", QStringLiteral("启用书签单词范围"), true,
                    [this] { N32Click(); });
    N34 = AddItem(PopupMenu1, "N34", QStringLiteral("播放列表"), [this] { N34Click(); });
    N33 = AddItem(PopupMenu1, "N33", QStringLiteral("查找单词"), [this] { N33Click(); });
    AddSeparator(PopupMenu1, "N13");
    N2 = AddItem(PopupMenu1, "N2", QStringLiteral("退  出"), [this] { N2Click(); });
}

void BarWindow::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        AppException(e.what());
    } catch (...) {
        AppException("Unknown error");
    }
}

// ---------------------------------------------------------------- start-up

void BarWindow::FormCreate() {
    WlApplication::SetExceptionHandler([this](const std::string& m) { AppException(m); });
    try {
        state_.repeatsDone = 0;
        Timer1.SetEnabled(false);
        Timer2.SetEnabled(false);

        const QScreen* screen = QGuiApplication::primaryScreen();
        const int screenWidth = screen != nullptr ? screen->geometry().width() : 1024;
        resize(Panel1->width(), Panel1->height());
        MoveBar(Point{BarStartLeft(screenWidth, width()), 0});

        LayoutBar();

        state_.words.clear();
        state_.phonetics.clear();
        state_.meanings.clear();

        if (options_.speechFactory) speech_ = options_.speechFactory(*notifier_);
        if (!speech_ || !speech_->Initialize()) {
            notifier_->Message("语间引擎创建失败!", "提示", MsgIcon::Warning);
            speech_.reset();
        }

        state_.dataPath = options_.dataPath;

        const SettingsFile settings(state_.dataPath + "/config.ini");
        const Settings s = settings.ReadValues();
        state_.bookName = s.bookName;
        state_.wordIndex = s.wordIndex;
        state_.playMode = s.playMode;
        state_.playInterval = s.playInterval;
        state_.repeatCount = s.repeatCount;
        SetOpacity(AlphaToOpacity(s.alpha));
        if (speech_) speech_->SetRate(s.speechRate);
        Timer1.SetInterval(static_cast<std::uint32_t>(state_.playInterval));
        N7->setChecked(settings.ReadSlowComm());
        if (state_.playMode == 1) N8->setChecked(true);

        store_ = std::make_unique<WordStore>(state_.dataPath);
        store_->LoadBook(state_.bookName, state_.words, state_.phonetics, state_.meanings);

        if (state_.words.empty()) {
            notifier_->Message("请选择有效字典!", "提示", MsgIcon::Information);
            return;
        }

        Timer1.SetEnabled(true);
        N21Click();
        AddTrayIcon();

        if (capture_ && capture_->DictionaryFilesExist()) {
            capture_->OpenDictionary();
            if (!capture_->StartCapture())
                notifier_->Message("初始化屏幕取词动态链接库失败!", "信息", MsgIcon::Warning);
            capture_->StartTrigger();
        }

        LoadBookmarks();
    } catch (const std::exception& e) {
        AppException(e.what());
    }
}

// ---------------------------------------------------------------- exit

void BarWindow::N2Click() {
    Settings s;
    s.bookName = state_.bookName;
    s.wordIndex = state_.wordIndex;
    s.playMode = state_.playMode;
    s.playInterval = static_cast<std::int32_t>(Timer1.Interval());
    s.repeatCount = state_.repeatCount;
    s.alpha = alpha_;
    const bool withSpeech = speech_ != nullptr;
    if (withSpeech) s.speechRate = speech_->Rate();
    s.delayMeaning = N7->isChecked();

    // One atomic write: a failure leaves the old file whole and the run goes on.
    SettingsFile file(state_.dataPath + "/config.ini");
    file.Write(s, withSpeech);

    // Speech is not used again in this run.
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
    if (speech_) speech_->Release();
    speech_.reset();
    EndRun();
}

void BarWindow::EndRun() {
    if (options_.endRun)
        options_.endRun();
    else
        QCoreApplication::exit(0);
}

void BarWindow::FormClose() {
    if (capture_) capture_->CloseDictionary();
}

void BarWindow::closeEvent(QCloseEvent* event) {
    Guard([this] { FormClose(); });
    event->accept();
    EndRun();
}

// FormShow: the bar has no taskbar button (a tool window that also asks the
// window manager to skip it), so it is reached through itself and the tray.
void BarWindow::showEvent(QShowEvent* event) {
    SetX11SkipTaskbar(this);
    QWidget::showEvent(event);
}

// ---------------------------------------------------------------- errors

void BarWindow::AppException(const std::string& message) {
    // Messages may quote GBK text (a bookmark field, a book name): keep the
    // last error text in UTF-8 for the dialog and the mail.
    state_.lastError = IsUtf8(message) ? message : GbkToUtf8(message);
    if (errorDialog_) return;
    errorDialog_ = std::make_unique<ErrorReportDialog>(state_.lastError, options_.mailOpener);
    errorDialog_->show();
}

// ---------------------------------------------------------------- labels

void BarWindow::SetCaption(QLabel* label, std::string& store, const std::string& gbk) {
    store = gbk;
    const QString text = label == l_Yb ? Q(PhoneticToIpa(gbk)) : Q(GbkToUtf8(gbk));
    label->setText(text);
    const QFontMetrics fm(label->font());
    label->resize(text.isEmpty() ? 0 : fm.horizontalAdvance(text), fm.height());
}

void BarWindow::SetWordCaption(const std::string& gbk) { SetCaption(l_Word, capWord_, gbk); }

void BarWindow::SetMeaningCaption(const std::string& gbk) { SetCaption(l_comm, capComm_, gbk); }

int BarWindow::WordLabelWidth() const { return l_Word->width(); }

void BarWindow::SetWordLabelWidth(int width) { l_Word->resize(width, l_Word->height()); }

void BarWindow::LayoutBar() {
    BarLabels l;
    auto geom = [](const QLabel* label) {
        return LabelGeom{label->x(), label->width(), !label->isHidden()};
    };
    l.word = geom(l_Word);
    l.open = geom(l_Left);
    l.phonetic = geom(l_Yb);
    l.close = geom(l_right);
    l.meaning = geom(l_comm);
    l.phoneticEmpty = capYb_.empty();
    l.meaningEmpty = capComm_.empty();

    const int w = LayoutBarLabels(l);

    l_Left->setVisible(l.open.visible);
    l_right->setVisible(l.close.visible);
    l_Yb->setVisible(l.phonetic.visible);
    l_Left->move(l.open.left, l_Left->y());
    l_Yb->move(l.phonetic.left, l_Yb->y());
    l_right->move(l.close.left, l_right->y());
    l_comm->setGeometry(l.meaning.left, l_comm->y(), l.meaning.width, l_comm->height());

    Panel1->resize(w, Panel1->height());
    // The bar keeps its left edge: the position it was given, not the one a
    // window manager may have reported while reparenting it.
    setGeometry(barPos_.x, barPos_.y, w, Panel1->height());

    Panel1->setToolTip(Q(BarHint(GbkToUtf8(state_.bookName), state_.wordIndex)));
}

// ---------------------------------------------------------------- playing

void BarWindow::Timer1Timer() {
    const PlaySwitches sw{N7->isChecked(), N32->isChecked()};
    const StepResult r = engine_.Step(state_, sw, Timer1.Interval());
    SetX11Cardinal(this, "_WORDLARK_INDEX", static_cast<std::uint32_t>(state_.wordIndex));
    if (!r.hasWord) return;  // an empty book: nothing to show

    SetCaption(l_Word, capWord_, r.word);
    SetCaption(l_Yb, capYb_, r.phonetic);
    if (r.delayMeaning) {
        SetCaption(l_comm, capComm_, "");
        Timer2.SetEnabled(true);
        Timer2.SetInterval(r.delayMs);
    } else {
        SetCaption(l_comm, capComm_, r.meaning);
    }
    LayoutBar();

    if (options_.echo) options_.echo(r.echo);
    if (speech_) speech_->Say(r.speak);
}

void BarWindow::Timer2Timer() {
    SetCaption(l_comm, capComm_, PlayEngine::DelayedMeaning(state_));
    LayoutBar();
    Timer2.SetEnabled(false);
}

void BarWindow::N5Click() {
    Timer1.SetEnabled(!Timer1.Enabled());
    N5->setChecked(!Timer1.Enabled());
}

void BarWindow::N7Click() { N7->setChecked(!N7->isChecked()); }

void BarWindow::N8Click() {
    N8->setChecked(!N8->isChecked());
    state_.playMode = N8->isChecked() ? 1 : 0;
}

void BarWindow::l_WordClick() {
    if (speech_) speech_->Say(Trim(capWord_));
}

void BarWindow::OpenBook(const std::string& name) {
    // Without a word book store (the data folder was missing at start-up)
    // no book can be loaded: the lists stay as they are.
    if (store_) store_->LoadBook(name, state_.words, state_.phonetics, state_.meanings);
}

void BarWindow::SetOpacity(std::uint8_t alpha) {
    alpha_ = alpha;
    setWindowOpacity(alpha / 255.0);
}

// ---------------------------------------------------------------- mouse

bool BarWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1) {
        // Icon coordinates are taken from the pointer's screen position and
        // the place the bar was put, so motion events that were generated
        // before the last move reached the server do not count twice.
        const auto iconPoint = [this](const QMouseEvent* me) {
            const QPoint global = me->globalPosition().toPoint();
            const QPoint origin = QPoint(barPos_.x, barPos_.y) + Image1->mapTo(this, QPoint(0, 0));
            return global - origin;
        };
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease: {
                const auto* me = static_cast<QMouseEvent*>(event);
                const QPoint p = iconPoint(me);
                Guard([&] { Image1MouseDown(me->button(), p.x(), p.y()); });
                return false;
            }
            case QEvent::MouseMove: {
                const QPoint p = iconPoint(static_cast<QMouseEvent*>(event));
                Guard([&] { Image1MouseMove(p.x(), p.y()); });
                return true;
            }
            case QEvent::MouseButtonDblClick:
                Guard([this] { Image1DblClick(); });
                return true;
            default:
                break;
        }
    } else if (watched == l_Word && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && l_Word->rect().contains(me->position().toPoint()))
            Guard([this] { l_WordClick(); });
    }
    return QWidget::eventFilter(watched, event);
}

void BarWindow::Image1MouseDown(Qt::MouseButton button, int x, int y) {
    if (button == Qt::LeftButton) drag_ = Point{x, y};
}

void BarWindow::Image1MouseMove(int x, int y) {
    if (!leftButtonDown_()) return;
    MoveBar(DragBarTo(barPos_, Point{x, y}, drag_));
    FollowBar(*this);
}

void BarWindow::MoveBar(Point p) {
    barPos_ = p;
    move(p.x, p.y);
}

void BarWindow::Image1DblClick() { ToggleCdTray(); }

void BarWindow::N21Click() {
    N21->setChecked(!N21->isChecked());
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, N21->isChecked());
    if (wasVisible) {
        show();
        raise();
    }
}

// ---------------------------------------------------------------- menu

void BarWindow::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
    event->accept();
}

void BarWindow::BringToFront() {
    raise();
    activateWindow();
}

void BarWindow::PopupMenu1Popup() { BringToFront(); }

void BarWindow::N1Click() { OpenBookChooser(*this); }
void BarWindow::N3Click() { OpenSettings(*this, SettingsTab::System); }
void BarWindow::N4Click() { OpenConverter(*this); }
void BarWindow::N33Click() { OpenSettings(*this, SettingsTab::Search); }
void BarWindow::N34Click() { OpenPlayList(*this); }

void BarWindow::N16Click() {
    if (!aboutDialog_) aboutDialog_ = std::make_unique<AboutDialog>();
    aboutDialog_->exec();
}

void BarWindow::N19Click() {
    if (!speech_) {
        notifier_->Message("语音引擎不存在，无法设置！", "提示", MsgIcon::Information);
        return;
    }
    N19->setChecked(!N19->isChecked());
    VoiceServer* server = speech_->Server();
    if (server == nullptr) return;
    if (N19->isChecked())
        server->AudioPause();
    else
        server->AudioResume();
}

void BarWindow::IE1Click() {
    const bool on = !IE1->isChecked();
    if (options_.popupBlockerSwitch) options_.popupBlockerSwitch(on);
    IE1->setChecked(on);
}

// ---------------------------------------------------------------- tray

void BarWindow::AddTrayIcon() {
    if (!options_.trayIcon || tray_ != nullptr) return;
    tray_ = new QSystemTrayIcon(windowIcon(), this);
    tray_->setToolTip(QStringLiteral("飞羽词卡"));
    connect(tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                Guard([this, reason] {
                    if (reason == QSystemTrayIcon::Context)
                        TrayContextRequested(QCursor::pos());
                    else if (reason == QSystemTrayIcon::DoubleClick)
                        TrayDoubleClicked();
                });
            });
    tray_->show();
}

void BarWindow::RemoveTrayIcon() {
    if (tray_ == nullptr) return;
    tray_->hide();
    delete tray_;
    tray_ = nullptr;
}

void BarWindow::TrayContextRequested(const QPoint& globalPos) { PopupMenu1->popup(globalPos); }

void BarWindow::TrayDoubleClicked() { BringToFront(); }

// ---------------------------------------------------------------- bookmarks

std::string BarWindow::BookmarkPath() const { return state_.dataPath + "/wordlark.bm"; }

bool BarWindow::RangeEnabled() const { return N32->isChecked(); }

void BarWindow::AddBookmarkItem(const std::string& gbkLine) {
    auto* action = new QAction(MenuCaption(Q(GbkToUtf8(gbkLine))), MenuBM);
    // The raw line travels with the item so that applying it uses its exact bytes.
    action->setData(QByteArray(gbkLine.data(), static_cast<qsizetype>(gbkLine.size())));
    connect(action, &QAction::triggered, this, [this, action] {
        const QByteArray raw = action->data().toByteArray();
        const std::string line(raw.constData(), static_cast<std::size_t>(raw.size()));
        Guard([this, &line] { newitemclick(line); });
    });
    MenuBM->addAction(action);
}

void BarWindow::LoadBookmarks() {
    const QList<QAction*> actions = MenuBM->actions();
    for (qsizetype i = 3; i < actions.size(); ++i) {
        MenuBM->removeAction(actions[i]);
        delete actions[i];
    }
    for (const std::string& line : ReadBookmarkLines(BookmarkPath())) AddBookmarkItem(line);
}

void BarWindow::N30Click() {
    const std::string line = FormatBookmark(state_.bookName, state_.wordIndex, state_.wordTotal);
    AppendBookmarkLine(BookmarkPath(), line);
    AddBookmarkItem(line);
}

void BarWindow::newitemclick(const std::string& gbkLine) {
    const BookmarkFields f = SplitBookmark(gbkLine);
    state_.rangeStart = StrToInt(f.start);
    state_.rangeEnd = StrToInt(f.end);
    OpenBook(f.name);
    state_.bookName = f.name;
    // Wraps like the 32-bit arithmetic it stands for (start -2147483648).
    state_.wordIndex =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.rangeStart) - 1U);
}

void BarWindow::N32Click() { N32->setChecked(!N32->isChecked()); }

void BarWindow::N29Click() { OpenSettings(*this, SettingsTab::Bookmarks); }

}  // namespace wl
