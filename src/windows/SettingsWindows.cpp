// The settings window and the conversion dialog: opened from the bar's menu,
// one of each at a time. Each reference empties itself when its window is
// closed, even while the window waits for deletion.
#include "windows/SettingsWindows.h"

#include <QPointer>

#include "windows/ConverterWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/ToolWindows.h"
#include "windows/ToolWindowsInternal.h"

namespace wl {
namespace {

QPointer<SettingsWindow> g_frmSet;
QPointer<ConverterWindow> g_frmChange;

}  // namespace

SettingsWindow* CurrentSettingsWindow() { return g_frmSet.data(); }
ConverterWindow* CurrentConverter() { return g_frmChange.data(); }

void OpenSettings(BarHost& bar, SettingsTab page) {
    // An open window keeps its page and is not brought forward.
    if (g_frmSet) return;
    auto* window = new SettingsWindow(bar);
    g_frmSet = window;
    QObject::connect(window, &SettingsWindow::Closed, [window] {
        if (g_frmSet == window) g_frmSet = nullptr;
    });
    window->FormShow();
    window->show();
    window->ShowPage(static_cast<int>(page), page == SettingsTab::Search);
}

void OpenConverter(BarHost& bar) {
    if (!g_frmChange) {
        auto* dialog = new ConverterWindow(bar);
        g_frmChange = dialog;
        QObject::connect(dialog, &ConverterWindow::Closed, [dialog] {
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
