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

QPointer<SettingsWindow> g_settingsWindow;
QPointer<ConverterWindow> g_converter;

}  // namespace

SettingsWindow* CurrentSettingsWindow() { return g_settingsWindow.data(); }
ConverterWindow* CurrentConverter() { return g_converter.data(); }

void OpenSettings(BarHost& bar, SettingsTab page) {
    // An open window keeps its page and is not brought forward.
    if (g_settingsWindow) return;
    auto* window = new SettingsWindow(bar);
    g_settingsWindow = window;
    QObject::connect(window, &SettingsWindow::Closed, [window] {
        if (g_settingsWindow == window) g_settingsWindow = nullptr;
    });
    window->PlaceBelowBarOnSearchTab();
    window->show();
    window->ShowTab(page, page == SettingsTab::Search);
}

void OpenConverter(BarHost& bar) {
    if (!g_converter) {
        auto* dialog = new ConverterWindow(bar);
        g_converter = dialog;
        QObject::connect(dialog, &ConverterWindow::Closed, [dialog] {
            if (g_converter == dialog) g_converter = nullptr;
        });
        dialog->PlaceBelowBar();
    }
    g_converter->show();
    g_converter->raise();
    g_converter->activateWindow();
}

void FollowBarSettings(BarHost&) {
    if (g_settingsWindow) g_settingsWindow->PlaceBelowBar();
}

void CloseSettingsWindows() {
    if (g_settingsWindow) g_settingsWindow->close();
    if (g_converter) g_converter->close();
    g_settingsWindow = nullptr;
    g_converter = nullptr;
}

}  // namespace wl
