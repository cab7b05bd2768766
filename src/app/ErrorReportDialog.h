#pragma once

// The error report dialog: shows the first unexpected error of the run and
// offers to mail the newest one to the maker. Created once by the bar's
// ReportError; closing only hides it.

#include <QDialog>
#include <QUrl>
#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wl {

inline constexpr const char* kSupportAddress = "hi@wordlark.org";
inline constexpr const char* kReportAddress = "bugs@wordlark.org";

class ErrorReportDialog : public QDialog {
    Q_OBJECT
  public:
    // Hands a URL to the system's mail program (default QDesktopServices).
    using UrlOpener = std::function<void(const QUrl&)>;

    // lastError is the bar's last error text (UTF-8); it is read when the
    // dialog is shown and again when the send button is pressed.
    explicit ErrorReportDialog(const std::string& lastError, UrlOpener opener = {});

    // The mail URL for the current last error text.
    QUrl MailUrl() const;

    // Hands the mail URL to the mail program; the dialog stays open.
    void SendReport();

    QLabel* HeadingLabel() const { return headingLabel_; }
    QPlainTextEdit* MessageView() const { return messageView_; }
    QLabel* RequestLabel() const { return requestLabel_; }
    QPushButton* DontSendButton() const { return dontSendButton_; }
    QPushButton* SendButton() const { return sendButton_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ShowTexts();

    const std::string& lastError_;
    UrlOpener opener_;
    QLabel* headingLabel_ = nullptr;
    QPlainTextEdit* messageView_ = nullptr;  // the error text shown
    QLabel* requestLabel_ = nullptr;         // asks to send the error to the support address
    QPushButton* dontSendButton_ = nullptr;  // hides the dialog
    QPushButton* sendButton_ = nullptr;
};

}  // namespace wl
