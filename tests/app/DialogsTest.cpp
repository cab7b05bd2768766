// The error report dialog (once per run, the mail URL) and the road of an
// error from any handler to it.
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <stdexcept>

#include "BarFixture.h"
#include "app/ErrorReportDialog.h"
#include "app/WlApplication.h"
#include "capture/CaptureService.h"
#include "speech/SpeechClient.h"

namespace wl {
namespace {

using ErrorDialog = BarFixture;

// The dialog is created at the first error and reused afterwards. It keeps showing the first
// message, while the mail body takes the newest reported error.
TEST_F(ErrorDialog, ShownOncePerRunAndMailsTheNewestMessage) {
    WriteBook("gre", {"a[b]c"});
    BarWindow& bar = Start();
    EXPECT_EQ(bar.frmerrmsg(), nullptr);

    bar.AppException("first error");
    ErrorReportDialog* dialog = bar.frmerrmsg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle().toStdString(), "松果记词--错误提示");
    EXPECT_EQ(dialog->Label1->text().toStdString(), "系统异常:错误信息如下：");
    EXPECT_EQ(dialog->Label2->text().toStdString(), "请拷贝错误信息,发送到hi@wordlark.org ,谢谢！");
    // The request with the address fits the dialog in the installed fonts.
    EXPECT_LE(dialog->Label2->geometry().right(), dialog->width() - 8);
    EXPECT_EQ(dialog->Memo1->toPlainText().toStdString(), "first error");
    EXPECT_EQ(dialog->BitBtn1->text().toStdString(), "不发送错误信息");
    EXPECT_EQ(dialog->Button1->text().toStdString(), "发送错误信息");
    EXPECT_TRUE(dialog->Button1->isDefault());
    // The title bar offers no close button, so the dialog is dismissed through its two buttons.
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // A second error: same dialog, same text shown, the mail takes the new one.
    bar.AppException("second & last\nline 2");
    EXPECT_EQ(bar.frmerrmsg(), dialog);
    EXPECT_EQ(dialog->Memo1->toPlainText().toStdString(), "first error");
    // Editing the shown text does not reach the mail; the body comes from the last reported error,
    // not from the edit box.
    dialog->Memo1->setPlainText("typed by the user");
    dialog->Button1->click();
    ASSERT_EQ(mails_.size(), 1U);
    const QUrl& url = mails_[0];
    EXPECT_EQ(url.scheme().toStdString(), "mailto");
    EXPECT_EQ(url.path().toStdString(), "bugs@wordlark.org");
    // In the fully encoded form the space, ampersand and newline are percent-escaped, so the
    // ampersand inside the body cannot start a new query item.
    const std::string encoded = url.toString(QUrl::FullyEncoded).toStdString();
    EXPECT_NE(encoded.find("&body=second%20%26%20last%0Aline%202"), std::string::npos) << encoded;
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded).toStdString(),
              "松果记词错误信息");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded).toStdString(),
              "second & last\nline 2");
    EXPECT_TRUE(dialog->isVisible());  // sending keeps the dialog open

    // Closed: later errors are remembered and show nothing.
    dialog->BitBtn1->click();
    EXPECT_FALSE(dialog->isVisible());
    bar.AppException("third");
    EXPECT_EQ(bar.frmerrmsg(), dialog);
    EXPECT_FALSE(dialog->isVisible());
    // lastError follows each report even while the dialog stays hidden.
    EXPECT_EQ(bar.State().lastError, "third");
}

// An object whose event handler fails.
class Failing : public QObject {
  public:
    // Throws only for QEvent::User; every other event goes to QObject's handler as usual.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("handler failed");
        return QObject::event(e);
    }
};

// An exception escaping a handler called through sendEvent is caught by the application, lands in
// lastError and opens the dialog instead of ending the test process.
TEST_F(ErrorDialog, ErrorsEscapingAnyHandlerReachAppException) {
    WriteBook("gre", {"a[b]c"});
    BarWindow& bar = Start();
    Failing failing;
    QEvent ev(QEvent::User);
    QCoreApplication::sendEvent(&failing, &ev);
    EXPECT_EQ(bar.State().lastError, "handler failed");
    ASSERT_NE(bar.frmerrmsg(), nullptr);
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// Screen capture as start-up and the end of the run drive it.
class FakeCapture : public CaptureService {
  public:
    // Logs each call by name into a vector owned by the test, which must outlive the fake; the two
    // flags set what the checks report.
    FakeCapture(std::vector<std::string>& log, bool filesExist, bool startOk)
        : log_(log), filesExist_(filesExist), startOk_(startOk) {}
    // When this is false, start-up calls none of the other methods, as the third case shows.
    bool DictionaryFilesExist() const override { return filesExist_; }
    void OpenDictionary() override { log_.push_back("open"); }
    void CloseDictionary() override { log_.push_back("close"); }
    // A false result still logs "start" and makes start-up show the warning box.
    bool StartCapture() override {
        log_.push_back("start");
        return startOk_;
    }
    void StopCapture() override { log_.push_back("stop"); }
    void StartTrigger() override { log_.push_back("trigger"); }

  private:
    std::vector<std::string>& log_;
    bool filesExist_, startOk_;
};

using Capture = BarFixture;

// Start-up opens the dictionary, starts capture and starts the trigger only when the dictionary
// files exist. Closing the window closes the dictionary, and destroying it stops capture.
TEST_F(Capture, StartUpOpensAndStartsCloseAndDestroyEndIt) {
    WriteBook("gre", {"a[b]c"});
    struct Case {
        bool files, startOk;
        std::vector<std::string> startLog;
        bool message;
    };
    // A failed start still leads on to "trigger", only adding the warning message; without files
    // nothing is logged and no message shows.
    const Case cases[] = {
        {true, true, {"open", "start", "trigger"}, false},
        {true, false, {"open", "start", "trigger"}, true},
        {false, true, {}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        // Cleared for each case so only the current window's message boxes are counted.
        boxes_.clear();
        BarWindow::Options o;
        o.dataPath = data_;
        // Each window gets its own SpeechClient, built on a FakeVoice over the fixture's voice_.
        o.speechFactory = [this](Notifier& n) {
            return std::make_unique<SpeechClient>(
                [this] { return std::make_unique<FakeVoice>(voice_); }, [] { return 1; }, n, "t");
        };
        // Start-up passes the bar window both as the capture display and as the parent widget; the
        // check confirms they are the same object.
        o.captureFactory = [&](CaptureDisplay& display, QWidget* barWindow) {
            EXPECT_EQ(dynamic_cast<QWidget*>(&display), barWindow);
            return std::make_unique<FakeCapture>(log, c.files, c.startOk);
        };
        // Ending the run does nothing here, so closing the window does not stop the test program.
        o.endRun = [] {};
        auto bar = std::make_unique<BarWindow>(std::move(o));
        EXPECT_EQ(log, c.startLog);
        if (c.message) {
            ASSERT_EQ(boxes_.size(), 1U);
            EXPECT_EQ(boxes_[0].text, "初始化屏幕取词动态链接库失败!");
            EXPECT_EQ(boxes_[0].caption, "信息");
            EXPECT_EQ(boxes_[0].icon, MsgIcon::Warning);
        } else {
            EXPECT_TRUE(boxes_.empty());
        }
        log.clear();
        bar->close();  // the system's close command: FormClose
        // Close only closes the dictionary; capture keeps running until the window is destroyed.
        EXPECT_EQ(log, std::vector<std::string>{"close"});
        bar.reset();  // FormDestroy
        // Destruction adds "stop" after the earlier "close", so the whole log shows the order of
        // the two steps.
        EXPECT_EQ(log, (std::vector<std::string>{"close", "stop"}));
    }
}

}  // namespace
}  // namespace wl
