/*
 * Keeps one instance of each tool window in a guarded reference and records every window made in
 * made_, so the destructor can delete all that are still alive. Each Open method reuses an
 * existing window, or makes, tracks, places and shows a new one. FollowBar moves the open strip,
 * play list and settings window under the bar. CloseAll closes every window and empties the
 * references at once. The settings window and the converter clear their own reference on Closed,
 * because they can stay alive after closing.
 */
#include "windows/ToolWindows.h"

#include "player/Player.h"
#include "windows/AdjustmentStrip.h"
#include "windows/BarHost.h"
#include "windows/BookChooserWindow.h"
#include "windows/ConverterWindow.h"
#include "windows/Dialogs.h"
#include "windows/PlayListWindow.h"
#include "windows/SettingsWindow.h"

namespace wl {

ToolWindows::~ToolWindows() {
    // Deleted now, also those closed and waiting for deletion: they use the
    // bar's player until they go, and the player may go next.
    for (const QPointer<QWidget>& window : made_) delete window.data();
}

BookChooserWindow* ToolWindows::BookChooser() const { return bookChooser_.data(); }
AdjustmentStrip* ToolWindows::Strip() const { return adjustmentStrip_.data(); }
PlayListWindow* ToolWindows::PlayList() const { return playList_.data(); }
SettingsWindow* ToolWindows::Settings() const { return settingsWindow_.data(); }
ConverterWindow* ToolWindows::Converter() const { return converter_.data(); }

void ToolWindows::Track(QWidget* window) {
    // Dropping destroyed entries first keeps made_ from growing each time a window is closed and
    // opened again.
    std::erase_if(made_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    made_.emplace_back(window);
}

void ToolWindows::OpenBookChooser() {
    if (bookChooser_) {
        bookChooser_->raise();
        bookChooser_->activateWindow();
        return;
    }
    bookChooser_ = new BookChooserWindow(bar_);
    Track(bookChooser_);
    bookChooser_->PlaceAndFill();
    bookChooser_->show();
    bookChooser_->raise();
    bookChooser_->activateWindow();
}

void ToolWindows::OpenAdjustmentStrip(AdjustmentMode mode) {
    // Without a speech engine the speech rate has nothing to set, so only a message is shown and
    // no strip is made.
    if (mode == AdjustmentMode::SpeechRate && bar_.Model().Speech() == nullptr) {
        bar_.Boxes().MessageFor(bar_.BarWidget(), "语音引擎不存在，无法设置！", "提示",
                                MsgIcon::Information);
        return;
    }
    if (!adjustmentStrip_) {
        adjustmentStrip_ = new AdjustmentStrip(bar_);
        Track(adjustmentStrip_);
    }
    adjustmentStrip_->OpenMode(mode);
}

void ToolWindows::OpenPlayList() {
    if (!playList_) {
        playList_ = new PlayListWindow(bar_);
        Track(playList_);
        playList_->Fill();
    }
    playList_->Present();
}

void ToolWindows::OpenSettings(SettingsTab page) {
    // An open window keeps its page and is not brought forward.
    if (settingsWindow_) return;
    auto* window = new SettingsWindow(bar_);
    settingsWindow_ = window;
    Track(window);
    // Connected with the window as context, so the slot goes away with the window, and the
    // equality check leaves a newer window's reference alone. Clearing on Closed matters because a
    // window closed during a search stays alive until the search returns.
    QObject::connect(window, &SettingsWindow::Closed, window, [this, window] {
        if (settingsWindow_ == window) settingsWindow_ = nullptr;
    });
    window->PlaceBelowBarOnSearchTab();
    window->show();
    // Runs after PlaceBelowBarOnSearchTab made the search tab current, so the requested page wins.
    window->ShowTab(page, page == SettingsTab::Search);
}

void ToolWindows::OpenConverter() {
    if (!converter_) {
        auto* dialog = new ConverterWindow(bar_);
        converter_ = dialog;
        Track(dialog);
        QObject::connect(dialog, &ConverterWindow::Closed, dialog, [this, dialog] {
            if (converter_ == dialog) converter_ = nullptr;
        });
        dialog->PlaceBelowBar();
    }
    converter_->show();
    converter_->raise();
    converter_->activateWindow();
}

// The book chooser and the converter are not moved.
void ToolWindows::FollowBar() {
    if (adjustmentStrip_) adjustmentStrip_->PlaceBelowBar();
    if (playList_) playList_->PlaceBelowBar();
    if (settingsWindow_) settingsWindow_->PlaceBelowBar();
}

void ToolWindows::CloseAll() {
    // Each window deletes itself once control is back in the event loop (or
    // with this object, or the bar, its parent); the references are empty
    // from here on.
    if (bookChooser_) bookChooser_->close();
    if (adjustmentStrip_) adjustmentStrip_->close();
    if (playList_) playList_->close();
    if (settingsWindow_) settingsWindow_->close();
    if (converter_) converter_->close();
    bookChooser_ = nullptr;
    adjustmentStrip_ = nullptr;
    playList_ = nullptr;
    settingsWindow_ = nullptr;
    converter_ = nullptr;
}

}  // namespace wl
