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

namespace wl {
namespace {

using ErrorDialog = BarFixture;

TEST_F(ErrorDialog, ShownOncePerRunAndMailsTheNewestMessage) {
    WriteBook("gre", {"a[b]c"});
    BarWindow& bar = Start();
    EXPECT_EQ(bar.ErrorDialog(), nullptr);

    bar.ReportError("first error");
    ErrorReportDialog* dialog = bar.ErrorDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle().toStdString(), "松果记词--错误提示");
    EXPECT_EQ(dialog->HeadingLabel()->text().toStdString(), "系统异常:错误信息如下：");
    EXPECT_EQ(dialog->RequestLabel()->text().toStdString(),
              "请拷贝错误信息,发送到hi@wordlark.org ,谢谢！");
    // The request with the address fits the dialog in the installed fonts.
    EXPECT_LE(dialog->RequestLabel()->geometry().right(), dialog->width() - 8);
    EXPECT_EQ(dialog->MessageView()->toPlainText().toStdString(), "first error");
    EXPECT_EQ(dialog->DontSendButton()->text().toStdString(), "不发送错误信息");
    EXPECT_EQ(dialog->SendButton()->text().toStdString(), "发送错误信息");
    EXPECT_TRUE(dialog->SendButton()->isDefault());
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // A second error: same dialog, same text shown, the mail takes the new one.
    bar.ReportError("second & last\nline 2");
    EXPECT_EQ(bar.ErrorDialog(), dialog);
    EXPECT_EQ(dialog->MessageView()->toPlainText().toStdString(), "first error");
    dialog->MessageView()->setPlainText("typed by the user");
    dialog->SendButton()->click();
    ASSERT_EQ(mails_.size(), 1U);
    const QUrl& url = mails_[0];
    EXPECT_EQ(url.scheme().toStdString(), "mailto");
    EXPECT_EQ(url.path().toStdString(), "bugs@wordlark.org");
    const std::string encoded = url.toString(QUrl::FullyEncoded).toStdString();
    EXPECT_NE(encoded.find("&body=second%20%26%20last%0Aline%202"), std::string::npos) << encoded;
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded).toStdString(),
              "松果记词错误信息");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded).toStdString(),
              "second & last\nline 2");
    EXPECT_TRUE(dialog->isVisible());  // sending keeps the dialog open

    // Closed: later errors are remembered and show nothing.
    dialog->DontSendButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    bar.ReportError("third");
    EXPECT_EQ(bar.ErrorDialog(), dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(bar.Model().State().lastError, "third");
}

// An object whose event handler fails.
class Failing : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("handler failed");
        return QObject::event(e);
    }
};

TEST_F(ErrorDialog, ErrorsEscapingAnyHandlerReachTheErrorReport) {
    WriteBook("gre", {"a[b]c"});
    BarWindow& bar = Start();
    Failing failing;
    QEvent ev(QEvent::User);
    QCoreApplication::sendEvent(&failing, &ev);
    EXPECT_EQ(bar.Model().State().lastError, "handler failed");
    ASSERT_NE(bar.ErrorDialog(), nullptr);
}

}  // namespace
}  // namespace wl
