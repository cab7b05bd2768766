/*
 * Builds a fixed-size error dialog from absolutely placed child widgets, fills its texts from the
 * referenced last-error string each time it is shown, and turns that string into a mailto URL for
 * the opener when send is pressed. The dialog holds a reference to the caller's string, so that
 * string must outlive the dialog. The text shown and the text mailed are read at different moments
 * and can differ. The don't-send button only hides the dialog.
 */
#include "app/ErrorReportDialog.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/BarLogic.h"
#include "app/BarX11.h"
#include "windows/ToolWindowStyle.h"

#ifdef _WIN32
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>
#endif

namespace wl {

namespace {

// The mail goes to the default mail program: on Windows through the shell
// with the percent-encoded mailto URL, elsewhere through the desktop's
// URL handler.
void OpenMailUrl(const QUrl& url) {
#ifdef _WIN32
    // FullyEncoded hands the shell the URL with its non-ASCII characters percent-encoded.
    const std::wstring wide = url.toString(QUrl::FullyEncoded).toStdWString();
    ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
#else
    QDesktopServices::openUrl(url);
#endif
}

}  // namespace

ErrorReportDialog::ErrorReportDialog(const std::string& lastError, UrlOpener opener)
    : QDialog(nullptr, Qt::Dialog | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      lastError_(lastError),
      opener_(std::move(opener)) {
    // An empty opener falls back to OpenMailUrl, so SendReport can call opener_ without a check.
    if (!opener_) opener_ = OpenMailUrl;
    setObjectName("errorReportDialog");
    setWindowTitle(QStringLiteral("松果记词--错误提示"));
    setFixedSize(313, 170);
    move(350, 187);
    QFont f;
    f.setFamilies(
        {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setPixelSize(13);
    setFont(f);

    headingLabel_ = new QLabel(this);
    headingLabel_->setObjectName("headingLabel");
    headingLabel_->move(80, 8);

    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName("iconLabel");
    iconLabel->setGeometry(16, 24, 33, 33);
    iconLabel->setPixmap(StopDiscPixmap(32));
    iconLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    messageView_ = new QPlainTextEdit(this);
    messageView_->setObjectName("messageView");
    messageView_->setGeometry(80, 32, 217, 49);
    messageView_->setFrameShape(QFrame::NoFrame);
    QPalette pal = messageView_->palette();
    pal.setColor(QPalette::Base, QColor(212, 208, 200));  // the scroll-bar face colour
    pal.setColor(QPalette::Text, Qt::black);              // fixed, as the face is
    messageView_->setPalette(pal);

    requestLabel_ = new QLabel(this);
    requestLabel_->setObjectName("requestLabel");
    requestLabel_->move(16, 96);

    auto* rule = new QFrame(this);
    // The rule sits at y 119, between the request label at 96 and the buttons at 136.
    rule->setGeometry(8, 113 + 6, 297, 1);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    dontSendButton_ = new QPushButton(QStringLiteral("不发送错误信息"), this);
    dontSendButton_->setObjectName("dontSendButton");
    dontSendButton_->setGeometry(24, 136, 113, 25);
    // With auto-default off, this button does not take the default role when it gets focus, so
    // Enter keeps going to the send button.
    dontSendButton_->setAutoDefault(false);
    sendButton_ = new QPushButton(QStringLiteral("发送错误信息"), this);
    sendButton_->setObjectName("sendButton");
    sendButton_->setGeometry(168, 136, 113, 25);
    sendButton_->setDefault(true);

    // Tab goes from the don't-send button through the message text to the send button.
    setTabOrder(dontSendButton_, messageView_);
    setTabOrder(messageView_, sendButton_);

    connect(sendButton_, &QPushButton::clicked, this, [this] { SendReport(); });
    connect(dontSendButton_, &QPushButton::clicked, this, [this] { hide(); });
}

QUrl ErrorReportDialog::MailUrl() const {
    // The URL is built from lastError_ at the moment of the call, so pressing send after the error
    // text changed mails the newer text.
    const std::string url = MailtoUrl(kReportAddress, "松果记词错误信息", lastError_);
    return QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                QUrl::StrictMode);
}

void ErrorReportDialog::showEvent(QShowEvent* event) {
    SetX11NoBorderIcons(this);
    // The texts are filled and the labels sized before QDialog::showEvent runs, so the first paint
    // already shows them.
    ShowTexts();
    QDialog::showEvent(event);
}

// The texts are set at each showing; the error text is the one of that moment.
void ErrorReportDialog::ShowTexts() {
    headingLabel_->setText(QStringLiteral("系统异常:错误信息如下："));
    headingLabel_->adjustSize();
    messageView_->setPlainText(
        QString::fromUtf8(lastError_.data(), static_cast<qsizetype>(lastError_.size())));
    requestLabel_->setText(QStringLiteral("请拷贝错误信息,发送到") +
                           QString::fromLatin1(kSupportAddress) + QStringLiteral(" ,谢谢！"));
    requestLabel_->adjustSize();
}

// The dialog is not hidden here; only the don't-send button hides it.
void ErrorReportDialog::SendReport() { opener_(MailUrl()); }

}  // namespace wl
