// The playback windows, which steer what the bar plays: the book chooser,
// the adjustment strip and the play list. Each exists at most once and is
// held by a guarded reference that empties itself when the window is
// destroyed (they delete themselves when closed).
#include "windows/PlaybackWindows.h"

#include <QPointer>

#include "speech/SpeechClient.h"
#include "windows/AdjustmentStrip.h"
#include "windows/BarHost.h"
#include "windows/BookChooserWindow.h"
#include "windows/MessageBox.h"
#include "windows/PlayListWindow.h"
#include "windows/ToolWindows.h"
#include "windows/ToolWindowsInternal.h"

namespace wl {
namespace {

QPointer<BookChooserWindow> g_bookChooser;
QPointer<AdjustmentStrip> g_adjustmentStrip;
QPointer<PlayListWindow> g_playList;

}  // namespace

BookChooserWindow* CurrentBookChooser() { return g_bookChooser.data(); }
AdjustmentStrip* CurrentAdjustmentStrip() { return g_adjustmentStrip.data(); }
PlayListWindow* CurrentPlayList() { return g_playList.data(); }

void OpenBookChooser(BarHost& bar) {
    if (g_bookChooser) {
        g_bookChooser->raise();
        g_bookChooser->activateWindow();
        return;
    }
    g_bookChooser = new BookChooserWindow(bar);
    g_bookChooser->PlaceAndFill();
    g_bookChooser->show();
    g_bookChooser->raise();
    g_bookChooser->activateWindow();
}

void OpenAdjustmentStrip(BarHost& bar, AdjustmentMode mode) {
    if (mode == AdjustmentMode::SpeechRate && bar.Speech() == nullptr) {
        MessageBox::Show(bar.BarWidget(), "语音引擎不存在，无法设置！", "提示",
                         MsgIcon::Information);
        return;
    }
    if (!g_adjustmentStrip) g_adjustmentStrip = new AdjustmentStrip(bar);
    g_adjustmentStrip->OpenMode(mode);
}

void OpenPlayList(BarHost& bar) {
    if (!g_playList) {
        g_playList = new PlayListWindow(bar);
        g_playList->Fill();
    }
    g_playList->Present();
}

void FollowBarPlayback(BarHost&) {
    // Each window moves below the bar it was opened from.
    if (g_adjustmentStrip) g_adjustmentStrip->PlaceBelowBar();
    if (g_playList) g_playList->PlaceBelowBar();
}

void ClosePlaybackWindows() {
    // Each window deletes itself once control is back in the event loop (or
    // with the bar, its parent); the references are empty from here on.
    if (g_bookChooser) g_bookChooser->close();
    if (g_adjustmentStrip) g_adjustmentStrip->close();
    if (g_playList) g_playList->close();
    g_bookChooser = nullptr;
    g_adjustmentStrip = nullptr;
    g_playList = nullptr;
}

}  // namespace wl
