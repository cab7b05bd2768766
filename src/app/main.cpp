// The program entry: one copy at a time, the word bar, the message loop.

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/BarWindow.h"
#include "app/WlApplication.h"
#include "capture/CaptureSystem.h"
#include "desktop/PopupBlockerWatch.h"
#include "desktop/TitleEcho.h"
#include "platform/SingleInstance.h"
#include "platform/WindowSystem.h"
#include "speech/SpeechClient.h"
#include "windows/MessageBox.h"

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Staying on top, absolute positions and other windows' titles need X11:
// under Wayland run through XWayland unless a platform was chosen.
void PreferX11() {
    if (IsSet("WAYLAND_DISPLAY") && IsSet("DISPLAY") && !IsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace

int main(int argc, char** argv) {
    PreferX11();
    wl::WlApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("wordlark"));
    app.setQuitOnLastWindowClosed(false);

    // A second copy ends at once, without a window and without a message.
    const wl::SingleInstance lock("Wordlark10");
    if (!lock.Acquired()) return 0;

    wl::BarWindow::Options options;
    const QString programDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    options.dataPath = QDir::cleanPath(programDir + QStringLiteral("/data")).toStdString();
    options.speechFactory = [](wl::Notifier& notifier) {
        return std::make_unique<wl::SpeechClient>(wl::RealServerFactory(), wl::RealDeviceCounter(),
                                                  notifier, wl::BarWindow::kAppTitle);
    };

    // Other programs' windows: the title echo and the pop-up blocker. Without
    // an X display both do nothing.
    const std::unique_ptr<wl::WindowSystem> windows = wl::CreateWindowSystem();
    wl::TitleEcho echo(*windows);
    options.echo = [&echo](const std::string& gbkText) { echo.EchoTitle(gbkText); };
    wl::PopupBlockerWatch popupWatch;
    options.popupBlockerSwitch = [&popupWatch](bool on) { popupWatch.SetEnabled(on); };

    // Screen word capture; the capture library's own boxes have no owner.
    // The hidden capture window is a top-level of its own, not a child of
    // the bar: made native under the bar before the bar is shown, it turns
    // the bar's panel into a native child window whose later repaints (new
    // word, new meaning) never reach the screen.
    wl::QtNotifier captureNotifier(nullptr);
    options.captureFactory = [dataPath = options.dataPath, &captureNotifier](
                                 wl::CaptureDisplay& display, QWidget* /*bar*/) {
        return std::make_unique<wl::CaptureSystem>(dataPath, captureNotifier, display, nullptr);
    };

    int rc = 0;
    {
        wl::BarWindow bar(std::move(options));
        bar.show();
        rc = app.exec();
    }
    return rc;
}
