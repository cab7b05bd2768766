// The bar's start-up and exit: StartUp() and Exit(), each a row of named
// steps in a fixed order, and the system's close command.

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <exception>
#include <filesystem>

#include "app/BarLogic.h"
#include "app/BarMenu.h"
#include "app/BarWindow.h"
#include "app/TrayIcon.h"
#include "app/WlApplication.h"
#include "base/Gbk.h"
#include "player/DataFolders.h"
#include "player/Settings.h"
#include "speech/SpeechClient.h"
#include "windows/MessageBox.h"
#include "wordbook/WordStore.h"

namespace wl {

// ---------------------------------------------------------------- start-up

void BarWindow::StartUp() {
    WlApplication::SetExceptionHandler([this](const std::string& m) { ReportError(m); });
    try {
        state_.repeatsDone = 0;
        StopPlaying();
        PlaceBar();
        ClearWordLists();
        StartSpeech();
        RestoreSettings();
        if (!OpenWordStore()) return;
        StartPlaying();
        ToggleAlwaysOnTop();  // the switch starts off: the bar goes on top
        ShowTrayIcon();
        StartCapture();
        LoadBookmarks();
    } catch (const std::exception& e) {
        ReportError(e.what());
    }
}

// Centred at the top of the primary screen, laid out for the design captions.
void BarWindow::PlaceBar() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen != nullptr ? screen->geometry().width() : 1024;
    resize(panel_->width(), panel_->height());
    MoveBar(Point{BarStartLeft(screenWidth, width()), 0});
    LayoutBar();
}

void BarWindow::ClearWordLists() {
    state_.words.clear();
    state_.phonetics.clear();
    state_.meanings.clear();
}

void BarWindow::StartSpeech() {
    if (options_.speechFactory) speech_ = options_.speechFactory(*notifier_);
    if (!speech_ || !speech_->Initialize()) {
        notifier_->Message("语间引擎创建失败!", "提示", MsgIcon::Warning);
        speech_.reset();
    }
}

// The settings file's values; a bad delayed-meaning switch stops start-up
// after the values before it are set.
void BarWindow::RestoreSettings() {
    state_.dataPath = options_.dataPath;
    state_.shippedPath = options_.shippedPath.empty() ? state_.dataPath : options_.shippedPath;
    state_.configFile =
        options_.configFile.empty() ? state_.dataPath + "/config.ini" : options_.configFile;

    const SettingsFile settings(state_.configFile);
    const Settings s = settings.ReadValues();
    state_.bookName = s.bookName;
    state_.wordIndex = s.wordIndex;
    state_.playMode = s.playMode;
    state_.playInterval = s.playInterval;
    state_.repeatCount = s.repeatCount;
    SetOpacity(AlphaToOpacity(s.alpha));
    if (speech_) speech_->SetRate(s.speechRate);
    playTimer_.SetInterval(static_cast<std::uint32_t>(state_.playInterval));
    menu_->DelayMeaningAction()->setChecked(settings.ReadDelayMeaning());
    if (state_.playMode == 1) menu_->RandomAction()->setChecked(true);
}

bool BarWindow::OpenWordStore() {
    store_ = std::make_unique<WordStore>(state_.shippedPath, state_.dataPath);
    store_->LoadBook(state_.bookName, state_.words, state_.phonetics, state_.meanings);
    if (state_.words.empty()) {
        notifier_->Message("请选择有效字典!", "提示", MsgIcon::Information);
        return false;
    }
    return true;
}

void BarWindow::StartPlaying() { playTimer_.SetEnabled(true); }

void BarWindow::ShowTrayIcon() {
    if (!options_.trayIcon || trayIcon_ != nullptr) return;
    trayIcon_ = new TrayIcon(windowIcon(), menu_->Menu(), this);
    connect(trayIcon_, &TrayIcon::ContextMenuRequested, this,
            [this](const QPoint& globalPos) { Guard([&] { ShowCommandMenu(globalPos); }); });
    connect(trayIcon_, &TrayIcon::ActivationRequested, this,
            [this] { Guard([this] { BringToFront(); }); });
}

// Only when both capture dictionary files exist.
void BarWindow::StartCapture() {
    if (!capture_ || !capture_->DictionaryFilesExist()) return;
    capture_->OpenDictionary();
    if (!capture_->StartCapture())
        notifier_->Message("初始化屏幕取词动态链接库失败!", "信息", MsgIcon::Warning);
    capture_->StartTrigger();
}

// ---------------------------------------------------------------- exit

// A settings file that cannot be saved is reported once, naming the file
// and the reason, after the bar has gone quiet; the run still ends: staying
// open would leave only killing the program, which loses the same settings.
void BarWindow::Exit() {
    const std::string failure = SaveSettings();
    StopPlaying();
    StopSpeech();
    if (!failure.empty())
        notifier_->Message("设置无法保存，程序将退出。\n" + failure, "提示", MsgIcon::Warning);
    EndRun();
}

// One atomic write: a failure leaves the old file whole and is returned.
std::string BarWindow::SaveSettings() {
    Settings s;
    s.bookName = state_.bookName;
    s.wordIndex = state_.wordIndex;
    s.playMode = state_.playMode;
    s.playInterval = static_cast<std::int32_t>(playTimer_.Interval());
    s.repeatCount = state_.repeatCount;
    s.alpha = alpha_;
    const bool withSpeech = speech_ != nullptr;
    if (withSpeech) s.speechRate = speech_->Rate();
    s.delayMeaning = menu_->DelayMeaningAction()->isChecked();

    try {
        // A settings file of its own folder (installed) gets the folder at
        // its first save; the portable data folder is never made here.
        const std::string configFolder =
            std::filesystem::path(state_.configFile).parent_path().string();
        if (configFolder != state_.dataPath) MakeFolders(configFolder);
        SettingsFile file(state_.configFile);
        file.Write(s, withSpeech);
    } catch (const std::exception& e) {
        // The reason may quote a path in GBK bytes; boxes take UTF-8.
        return IsUtf8(e.what()) ? e.what() : GbkToUtf8(e.what());
    }
    return {};
}

void BarWindow::StopPlaying() {
    playTimer_.SetEnabled(false);
    meaningDelayTimer_.SetEnabled(false);
}

// Speech is not used again in this run.
void BarWindow::StopSpeech() {
    if (speech_) speech_->Release();
    speech_.reset();
}

void BarWindow::EndRun() {
    if (options_.endRun)
        options_.endRun();
    else
        QCoreApplication::exit(0);
}

// The system's close command: capture's dictionary closes and the run ends.
void BarWindow::closeEvent(QCloseEvent* event) {
    Guard([this] { CloseCaptureDictionary(); });
    event->accept();
    EndRun();
}

void BarWindow::CloseCaptureDictionary() {
    if (capture_) capture_->CloseDictionary();
}

void BarWindow::RemoveTrayIcon() {
    delete trayIcon_;
    trayIcon_ = nullptr;
}

}  // namespace wl
