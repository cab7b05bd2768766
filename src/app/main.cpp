// The program entry: one copy at a time, the word bar, the message loop.

#ifndef _WIN32
#include <xcb/xcb.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QSessionManager>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/BarWindow.h"
#include "app/EndSignals.h"
#include "app/QtPlatform.h"
#include "app/QtTranslations.h"
#include "app/WlApplication.h"
#include "capture/CaptureSystem.h"
#include "desktop/PopupBlockerWatch.h"
#include "desktop/TitleEcho.h"
#include "platform/DisplayConnection.h"
#include "platform/SingleInstance.h"
#include "platform/WindowSystem.h"
#include "player/DataFolders.h"
#include "speech/SpeechClient.h"
#include "windows/Dialogs.h"

namespace {

#ifndef _WIN32
// Staying on top, absolute positions and other windows' titles need X11: the
// bar asks Qt for xcb (XWayland under Wayland) unless its command line chose
// a platform, or the environment one other than Wayland (offscreen, vnc ...).
std::string ChooseOwnPlatform(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const std::string platform = wl::ChooseQtPlatform(wl::ProcessEnv, arguments);
    qputenv("QT_QPA_PLATFORM", platform.c_str());
    return platform;
}

// Empty when there is an X display to go to, else why not, so the program
// can say so instead of letting the toolkit abort.
std::string MissingXDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return "no X display (DISPLAY is not set)";
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed) return std::string("cannot open the X display \"") + display + "\"";
    return {};
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
    const std::string platform = ChooseOwnPlatform(argc, argv);
    if (const std::string missing = wl::IsX11Platform(platform) ? MissingXDisplay() : "";
        !missing.empty()) {
        std::fprintf(stderr,
                     "wordlark: %s.\n"
                     "The word bar needs X11 or XWayland: start it in an X11 session, or enable\n"
                     "XWayland on a Wayland desktop.\n"
                     "云帆记词需要 X11 或 XWayland 显示。\n",
                     missing.c_str());
        return 1;
    }
#endif
    wl::WlApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("wordlark"));
    app.setDesktopFileName(QStringLiteral("wordlark"));
    app.setQuitOnLastWindowClosed(false);
    // Standard buttons and file dialogs in the learner's language.
    wl::LoadQtTranslations(app, QLocale::system());
#ifdef _WIN32
    // Windows' own sans faces (and, under Wine, the Linux ones it sees)
    // rather than the dialog font's serif fallback.
    QFont font(QStringLiteral("Segoe UI"), 9);
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei")});
    QApplication::setFont(font);
#endif

    // The program's own X connection, opened after the toolkit's: the lock,
    // the title echo's window system and capture's pointer queries share it.
    wl::DisplayConnection connection;

    // A second copy brings the running bar to the front and ends, without a
    // window and without a message.
    wl::SingleInstance lock("Wordlark10", connection);
    if (!lock.Acquired()) {
        lock.RequestFront();
        return 0;
    }

    // Portable (a writable data/ beside the program) or installed.
    const QString programDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    const wl::DataFolders folders = wl::LocateDataFolders(
        QFile::encodeName(programDir).toStdString(),
        wl::InstallLayout{WORDLARK_REL_DATADIR, WORDLARK_REL_LIBDIR}, wl::ProcessEnv);
    // The learner's folder exists from the start, so that every writer
    // (bookmarks, converted lists) finds it; a failure shows at the write.
    if (!folders.portable) wl::MakeFolders(folders.learnerPath);

    wl::BarWindow::Options options;
    options.frontRequest = lock.FrontRequest();
    options.dataPath = folders.learnerPath;
    options.shippedPath = folders.shippedPath;
    options.configFile = folders.configFile;
    options.speechFactory = [](wl::Notifier& notifier, const std::string& voiceId) {
        return std::make_unique<wl::SpeechClient>(wl::RealServerFactory(voiceId),
                                                  wl::RealDeviceCounter(), notifier,
                                                  wl::BarWindow::kAppTitle);
    };

    // Other programs' windows: the title echo and the pop-up blocker. Without
    // an X display both do nothing.
    const std::unique_ptr<wl::WindowSystem> windows = wl::CreateWindowSystem(connection);
    wl::TitleEcho echo(*windows);
    options.echo = [&echo](const std::string& gbkText) { echo.EchoTitle(gbkText); };
    wl::PopupBlockerWatch popupWatch;
    options.popupBlockerSwitch = [&popupWatch](bool on) { popupWatch.SetEnabled(on); };

    // Screen word capture; the capture library's own boxes have no owner.
    // The hidden capture window is a top-level of its own, not a child of
    // the bar: made native under the bar before the bar is shown, it turns
    // the bar's panel into a native child window whose later repaints (new
    // word, new meaning) never reach the screen.
    wl::QtDialogs captureNotifier;
    // Its dictionary is shipped, its library comes from the install (never
    // from a folder the user writes), its switch from the settings file used.
    const wl::CaptureFiles captureFiles{folders.shippedPath, folders.captureLibrary,
                                        folders.configFile};
    options.captureFactory = [captureFiles, &connection,
                              &captureNotifier](wl::CaptureDisplay& display) {
        return std::make_unique<wl::CaptureSystem>(captureFiles, connection, captureNotifier,
                                                   display, nullptr);
    };

    int rc = 0;
    {
        wl::BarWindow bar(std::move(options));
        // The end of the session loses nothing: SIGTERM or SIGHUP save and
        // end as "退  出" does; the X session manager's request saves, and
        // the session manager then ends the program. (Windows' end of
        // session reaches the bar as window messages.)
        const wl::EndSignals endSignals;
        QObject::connect(&endSignals, &wl::EndSignals::Received, &bar,
                         [&bar] { bar.EndSession(); });
#ifndef _WIN32
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &bar,
                         [&bar](QSessionManager&) { bar.SaveForSession(); });
#endif
        bar.show();
        lock.AnnounceWindow(bar.winId());
        rc = app.exec();
    }
    return rc;
}
