// The bar's steering windows: word book selection, adjustment strip, play
// list. Each exists at most once and is held by a guarded reference that
// empties itself when the window is destroyed (they delete themselves when
// closed).
#include "windows/Steering.h"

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

QPointer<BookChooserWindow> g_frmSelDict;
QPointer<AdjustmentStrip> g_frmPosSet;
QPointer<PlayListWindow> g_frmWordList;

}  // namespace

BookChooserWindow* CurrentBookChooser() { return g_frmSelDict.data(); }
AdjustmentStrip* CurrentAdjustmentStrip() { return g_frmPosSet.data(); }
PlayListWindow* CurrentPlayList() { return g_frmWordList.data(); }

void OpenBookChooser(BarHost& bar) {
    if (g_frmSelDict) {
        g_frmSelDict->raise();
        g_frmSelDict->activateWindow();
        return;
    }
    g_frmSelDict = new BookChooserWindow(bar);
    g_frmSelDict->PlaceAndFill();
    g_frmSelDict->show();
    g_frmSelDict->raise();
    g_frmSelDict->activateWindow();
}

void OpenAdjustmentStrip(BarHost& bar, AdjustmentMode mode) {
    if (mode == AdjustmentMode::SpeechRate && bar.Speech() == nullptr) {
        MessageBox::Show(bar.BarWidget(), "语音引擎不存在，无法设置！", "提示",
                         MsgIcon::Information);
        return;
    }
    if (!g_frmPosSet) g_frmPosSet = new AdjustmentStrip(bar);
    g_frmPosSet->OpenMode(mode);
}

void OpenPlayList(BarHost& bar) {
    if (!g_frmWordList) {
        g_frmWordList = new PlayListWindow(bar);
        g_frmWordList->Fill();
    }
    g_frmWordList->Present();
}

void FollowBarSteering(BarHost&) {
    // Each window moves below the bar it was opened from.
    if (g_frmPosSet) g_frmPosSet->PlaceBelowBar();
    if (g_frmWordList) g_frmWordList->PlaceBelowBar();
}

void CloseSteeringWindows() {
    // Each window deletes itself once control is back in the event loop (or
    // with the bar, its parent); the references are empty from here on.
    if (g_frmSelDict) g_frmSelDict->close();
    if (g_frmPosSet) g_frmPosSet->close();
    if (g_frmWordList) g_frmWordList->close();
    g_frmSelDict = nullptr;
    g_frmPosSet = nullptr;
    g_frmWordList = nullptr;
}

}  // namespace wl
