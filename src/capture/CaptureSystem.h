#pragma once

// Screen word capture for the Qt program on X11 or Windows: the capture
// dictionary, the capture driver over the capture library (see
// CaptureFiles), the trigger timer that captures at the pointer once a
// second, and the CaptureDone handler that shows a captured word on the bar.
//
// The bar calls only the CaptureService interface: at start-up, when
// DictionaryFilesExist(), OpenDictionary() then StartCapture() (on false
// the bar shows its own box) then StartTrigger(); CloseDictionary() when
// the bar closes; StopCapture() when it is destroyed.

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

#include "capture/CaptureDict.h"
#include "capture/CaptureDriver.h"
#include "capture/CaptureLookup.h"
#include "capture/CaptureService.h"
#include "capture/DlCaptureLibrary.h"

class QTimer;
class QWidget;

namespace wl {

class DisplayConnection;
class Notifier;
class WindowQuery;

// Where capture finds its files.
struct CaptureFiles {
    std::string dictionaryFolder;  // english.dat, chinese.dat
    std::string library;           // the capture library
    std::string settingsFile;      // config.ini, with the trigger switch

    // All three in one folder (the portable data folder).
    static CaptureFiles InFolder(const std::string& folder);
};

class CaptureSystem : public QObject, public CaptureService {
    Q_OBJECT
  public:
    // Settings key that switches the capture trigger on: [DictDB]
    // ScreenCapture in config.ini, a truth value, off by default.
    static constexpr const char* kTriggerSection = "DictDB";
    static constexpr const char* kTriggerKey = "ScreenCapture";
#ifdef _WIN32
    static constexpr const char* kLibraryFile = "nhw32.dll";
#else
    static constexpr const char* kLibraryFile = "nhw32.so";
#endif

    // The files where files says; the library is loaded by its absolute
    // path. The pointer queries go over connection (the program's display
    // connection). bar: the window the capture window belongs to (may be
    // null). connection, display and notifier must outlive this object.
    CaptureSystem(CaptureFiles files, DisplayConnection& connection, Notifier& notifier,
                  CaptureDisplay& display, QWidget* bar, QObject* parent = nullptr);
    // The same on a display connection of its own.
    CaptureSystem(CaptureFiles files, Notifier& notifier, CaptureDisplay& display, QWidget* bar,
                  QObject* parent = nullptr);
    // dataPath: one folder with all the files (CaptureFiles::InFolder).
    CaptureSystem(const std::string& dataPath, Notifier& notifier, CaptureDisplay& display,
                  QWidget* bar, QObject* parent = nullptr);
    ~CaptureSystem() override;

    bool DictionaryFilesExist() const override;
    void OpenDictionary() override;
    void CloseDictionary() override;
    bool StartCapture() override;
    void StopCapture() override;
    void StartTrigger() override;

    // The trigger timer's tick: a capture at the pointer's position.
    void CaptureAtPointer();
    bool TriggerActive() const;

    CaptureDriver& Driver() { return *driver_; }
    CaptureDict& Dictionary() { return dict_; }
    const std::string& LastCaptured() const { return lookup_.LastCaptured(); }

  private:
    class Host;

    CaptureSystem(CaptureFiles files, DisplayConnection* connection,
                  std::unique_ptr<DisplayConnection> own, Notifier& notifier,
                  CaptureDisplay& display, QWidget* bar, QObject* parent);

    void OnCaptureDone();

    std::unique_ptr<DisplayConnection> ownConnection_;  // when none was given
    CaptureFiles files_;
    CaptureDisplay& display_;
    CaptureDict dict_;
    DlCaptureLibrary library_;
    std::unique_ptr<WindowQuery> query_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<CaptureDriver> driver_;
    CaptureLookup lookup_;
    QTimer* captureTimer_;  // the capture trigger
};

}  // namespace wl
