// The bar's start-up and exit: StartUp() and Exit(), each a row of named
// steps in a fixed order, and the system's close command.

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <exception>

#include "app/BarLogic.h"
#include "app/BarMenu.h"
#include "app/BarWindow.h"
#include "app/BookmarkMenu.h"
#include "app/TrayIcon.h"
#include "app/WlApplication.h"
#include "base/Gbk.h"
#include "windows/Dialogs.h"

namespace wl {

// ---------------------------------------------------------------- start-up

void BarWindow::StartUp() {
    WlApplication::SetExceptionHandler([this](const std::string& m) { ReportError(m); });
    try {
        StopPlaying();
        PlaceBar();
        player_->ClearWordLists();
        StartSpeech();
        player_->RestoreSettings();
        if (!OpenWordStore()) return;
        player_->SetPlaying(true);
        SetAlwaysOnTop(true);
        ShowTrayIcon();
        StartCapture();
        bookmarks_->Reload();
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

void BarWindow::StartSpeech() {
    if (!player_->StartSpeech()) dialogs_->Message("语间引擎创建失败!", "提示", MsgIcon::Warning);
}

bool BarWindow::OpenWordStore() {
    if (player_->OpenWordStore()) return true;
    dialogs_->Message("请选择有效字典!", "提示", MsgIcon::Information);
    return false;
}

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
        dialogs_->Message("初始化屏幕取词动态链接库失败!", "信息", MsgIcon::Warning);
    capture_->StartTrigger();
}

// The screen capture switch was set while the bar runs: on starts capture
// as start-up does (the trigger reads the switch just written), off stops
// it altogether.
void BarWindow::FollowCaptureSwitch() {
    if (!capture_) return;
    if (player_->ScreenCapture())
        StartCapture();
    else
        capture_->StopCapture();
}

// ---------------------------------------------------------------- exit

// A settings file that cannot be saved is reported once, naming the file
// and the reason, after the bar has gone quiet; the run still ends: staying
// open would leave only killing the program, which loses the same settings.
void BarWindow::Exit() {
    const std::string failure = player_->SaveSettings();
    StopPlaying();
    player_->ReleaseSpeech();  // speech is not used again in this run
    if (!failure.empty())
        dialogs_->Message("设置无法保存，程序将退出。\n" + failure, "提示", MsgIcon::Warning);
    EndRun();
}

void BarWindow::SaveForSession() {
    const std::string failure = player_->SaveSettings();
    if (!failure.empty())
        std::fprintf(stderr, "wordlark: the settings could not be saved: %s\n", failure.c_str());
}

// A second request while the run ends adds nothing.
void BarWindow::EndSession() {
    if (sessionEnding_) return;
    sessionEnding_ = true;
    SaveForSession();
    StopPlaying();
    player_->ReleaseSpeech();
    EndRun();
}

void BarWindow::StopPlaying() {
    player_->StopPlaying();
    meaningDelayTimer_.SetEnabled(false);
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
