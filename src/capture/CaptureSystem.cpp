/*
 * Wires screen word capture into a Qt application. CaptureSystem owns or borrows a display
 * connection, builds a WindowQuery over it, and holds the nested Host, the CaptureDriver, the
 * dictionary and the lookup; a one-second timer calls CaptureAtPointer while the trigger runs.
 * Host implements CaptureHost with a hidden Qt tool window, a single-shot QTimer that calls the
 * driver's CaptureTimeout, and a native event filter that passes the library's report to
 * HandleMessage. CaptureDone is queued back to CaptureSystem, which looks the word up only while
 * the dictionary is open.
 */
#include "capture/CaptureSystem.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "base/IniFile.h"
#include "capture/WindowQuery.h"
#include "platform/DisplayConnection.h"

namespace wl {

// The window-system side of the driver: a hidden 1x1 native window that
// receives the library's "BL_HASSTRING" report (an X ClientMessage, or the
// registered window message on Windows), the 200 ms timeout, and
// CaptureDone queued to the GUI thread's event loop.
class CaptureSystem::Host : public CaptureHost, public QAbstractNativeEventFilter {
  public:
    Host(CaptureSystem& owner, WindowQuery& query, QWidget* bar)
        : owner_(owner), query_(query), bar_(bar) {
        timeout_.setSingleShot(true);
        // The connection's context object is owner_, so the lambda stops being called once the
        // CaptureSystem object is destroyed.
        QObject::connect(&timeout_, &QTimer::timeout, &owner_,
                         [this] { owner_.driver_->CaptureTimeout(); });
        // The filter is installed only when an application object exists, and the destructor makes
        // the same check before removing it.
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installNativeEventFilter(this);
    }

    ~Host() override {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
        DestroyCaptureWindow();
    }

    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    unsigned long CreateCaptureWindow() override {
        // Returns 0 when the Qt platform is not the one WindowQuery targets or its connection is
        // closed, and StartCapture then unloads the library.
        if (QGuiApplication::platformName() != QLatin1String(WindowQuery::QtPlatform()) ||
            !query_.IsOpen())
            return 0;
        if (window_.isNull()) {
            // The window is a child of the bar and is held by a QPointer, so if the bar deletes
            // it, window_ becomes null and the next call creates a new one.
            window_ = new QWidget(
                bar_, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
            window_->setWindowTitle(QStringLiteral("dict getword"));
            window_->setGeometry(-1, -1, 1, 1);
            // Never shown, not even with the bar: the report reaches a
            // hidden window just as well.
            window_->hide();
        }
        // winId() makes Qt create the native window even while the widget is hidden, which gives
        // the id the library reports to.
        windowId_ = static_cast<unsigned long>(window_->winId());
        return windowId_;
    }

    void DestroyCaptureWindow() override {
        // Deleting a null pointer does nothing, so a second call after StopCapture has no effect.
        delete window_.data();
        window_ = nullptr;
        windowId_ = 0;
    }

    std::uint32_t RegisterMessage(const std::string& name) override {
        message_ = query_.RegisterMessage(name.c_str());
        return message_;
    }

    void PlaceCaptureWindow(int x, int y, int width, int height) override {
        // Sizes are raised to at least 1, so a strip with zero or negative width, from a control
        // narrower than 8 pixels, becomes 1 pixel wide.
        if (!window_.isNull()) window_->setGeometry(x, y, std::max(1, width), std::max(1, height));
    }

    void ParkCaptureWindow() override {
        if (!window_.isNull()) window_->setGeometry(-1, -1, 1, 1);
    }

    bool WindowAt(CapturePoint p, WindowUnderPoint& out) override {
        return query_.WindowAt(p, out);
    }

    void StartTimeout(int ms) override { timeout_.start(ms); }
    void StopTimeout() override { timeout_.stop(); }

    void PostCaptureDone() override {
        // Queuing runs OnCaptureDone later from the event loop, after HandleMessage or the timeout
        // handler has returned.
        CaptureSystem* owner = &owner_;
        QMetaObject::invokeMethod(
            owner, [owner] { owner->OnCaptureDone(); }, Qt::QueuedConnection);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        long status = 0;
        // With no capture window nothing can be a report for it. ReadReport decides whether this
        // native event is the report for windowId_ and message_, and extracts its status.
        if (windowId_ == 0 ||
            !WindowQuery::ReadReport(
                std::string_view(eventType.constData(), static_cast<std::size_t>(eventType.size())),
                message, windowId_, message_, status))
            return false;
        // The report while nothing is pending needs no further handling.
        owner_.driver_->HandleMessage(message_, status);
        // Returning true tells Qt the event is consumed and gets no further processing.
        if (result != nullptr) *result = 0;
        return true;
    }

  private:
    CaptureSystem& owner_;
    WindowQuery& query_;
    QPointer<QWidget> bar_;
    QPointer<QWidget> window_;
    unsigned long windowId_ = 0;
    std::uint32_t message_ = 0;
    QTimer timeout_;
};

CaptureFiles CaptureFiles::InFolder(const std::string& folder) {
    // A folder "/data" gives the library path "/data/" plus kLibraryFile and the settings file
    // "/data/config.ini", and the folder itself holds the dictionary.
    return CaptureFiles{folder, folder + "/" + CaptureSystem::kLibraryFile, folder + "/config.ini"};
}

CaptureSystem::CaptureSystem(const std::string& dataPath, Notifier& notifier,
                             CaptureDisplay& display, QWidget* bar, QObject* parent)
    : CaptureSystem(CaptureFiles::InFolder(dataPath), notifier, display, bar, parent) {}

CaptureSystem::CaptureSystem(CaptureFiles files, Notifier& notifier, CaptureDisplay& display,
                             QWidget* bar, QObject* parent)
    : CaptureSystem(std::move(files), nullptr, std::make_unique<DisplayConnection>(), notifier,
                    display, bar, parent) {}

CaptureSystem::CaptureSystem(CaptureFiles files, DisplayConnection& connection, Notifier& notifier,
                             CaptureDisplay& display, QWidget* bar, QObject* parent)
    : CaptureSystem(std::move(files), &connection, nullptr, notifier, display, bar, parent) {}

// A non-null connection is borrowed; otherwise the WindowQuery uses the owned connection passed in
// own.
CaptureSystem::CaptureSystem(CaptureFiles files, DisplayConnection* connection,
                             std::unique_ptr<DisplayConnection> own, Notifier& notifier,
                             CaptureDisplay& display, QWidget* bar, QObject* parent)
    : QObject(parent),
      ownConnection_(std::move(own)),
      files_(std::move(files)),
      display_(display),
      query_(std::make_unique<WindowQuery>(connection != nullptr ? *connection : *ownConnection_)),
      captureTimer_(new QTimer(this)) {
    // Host and driver are created in the body because both need the finished object and query_.
    host_ = std::make_unique<Host>(*this, *query_, bar);
    driver_ = std::make_unique<CaptureDriver>(library_, *host_, notifier,
                                              WindowQuery::LibraryPathForLoader(files_.library));
    captureTimer_->setInterval(1000);
    connect(captureTimer_, &QTimer::timeout, this, &CaptureSystem::CaptureAtPointer);
}

CaptureSystem::~CaptureSystem() {
    captureTimer_->stop();
    // The driver is stopped and destroyed while host_ still exists, because stopping calls
    // StopTimeout and DestroyCaptureWindow on it.
    driver_->StopCapture();
    driver_.reset();
    host_.reset();
}

bool CaptureSystem::DictionaryFilesExist() const {
    return FileExists(files_.dictionaryFolder + "/english.dat") &&
           FileExists(files_.dictionaryFolder + "/chinese.dat");
}

void CaptureSystem::OpenDictionary() {
    dict_.Open(files_.dictionaryFolder + "/english.dat", files_.dictionaryFolder + "/chinese.dat");
}

void CaptureSystem::CloseDictionary() { dict_.Close(); }

bool CaptureSystem::StartCapture() { return driver_->StartCapture() != 0; }

void CaptureSystem::StopCapture() {
    captureTimer_->stop();
    driver_->StopCapture();
}

void CaptureSystem::StartTrigger() {
    bool on = false;
    try {
        // A settings file or value that cannot be read throws here, and the catch below keeps the
        // trigger off.
        on = IniFile(files_.settingsFile).ReadBool(kTriggerSection, kTriggerKey, false);
    } catch (const std::exception&) {
        // An unreadable file or value leaves the trigger off.
        on = false;
    }
    // The timer starts only when capture has already started, so calling this before StartCapture
    // leaves the trigger off.
    if (on && driver_->Started()) captureTimer_->start();
}

bool CaptureSystem::TriggerActive() const { return captureTimer_->isActive(); }

void CaptureSystem::CaptureAtPointer() {
    CapturePoint p;
    // A tick where the pointer position cannot be read does no capture.
    if (query_->PointerPosition(p)) driver_->CaptureAt(p);
}

void CaptureSystem::OnCaptureDone() {
    // Without an open dictionary the text is not fetched and the last captured word stays as it
    // was.
    if (!dict_.IsOpen()) return;
    lookup_.OnCaptureDone(*driver_, dict_, display_);
}

}  // namespace wl
