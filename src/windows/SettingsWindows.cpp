// The settings window and the conversion dialog: opened from the bar's menu,
// one of each at a time. Each reference empties itself when its window is
// closed, even while the window waits for deletion.
#include "windows/SettingsWindows.h"

#include <QPointer>

#include "windows/ToolWindows.h"
#include "windows/ToolWindowsInternal.h"
#include "windows/UnitChange.h"
#include "windows/UnitSET.h"

namespace wl {
namespace {

QPointer<TFrmSet> g_frmSet;
QPointer<TFrmChange> g_frmChange;

}  // namespace

TFrmSet* FrmSet() { return g_frmSet.data(); }
TFrmChange* FrmChange() { return g_frmChange.data(); }

void OpenSettings(BarHost& bar, SetPage page) {
    // An open window keeps its page and is not brought forward.
    if (g_frmSet) return;
    auto* window = new TFrmSet(bar);
    g_frmSet = window;
    QObject::connect(window, &TFrmSet::Closed, [window] {
        if (g_frmSet == window) g_frmSet = nullptr;
    });
    window->FormShow();
    window->show();
    window->ShowPage(static_cast<int>(page), page == SetPage::Search);
}

void OpenChange(BarHost& bar) {
    if (!g_frmChange) {
        auto* dialog = new TFrmChange(bar);
        g_frmChange = dialog;
        QObject::connect(dialog, &TFrmChange::Closed, [dialog] {
            if (g_frmChange == dialog) g_frmChange = nullptr;
        });
        dialog->FormShow();
    }
    g_frmChange->show();
    g_frmChange->raise();
    g_frmChange->activateWindow();
}

void FollowBarSettings(BarHost&) {
    if (g_frmSet) g_frmSet->PlaceBelowBar();
}

void CloseSettingsWindows() {
    if (g_frmSet) g_frmSet->close();
    if (g_frmChange) g_frmChange->close();
    g_frmSet = nullptr;
    g_frmChange = nullptr;
}

}  // namespace wl
