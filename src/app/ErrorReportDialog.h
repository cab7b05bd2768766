#pragma once

// The error report dialog: shows the first unexpected error of the run and
// offers to mail the newest one to the maker. Created once by the bar's
// AppException; closing only hides it.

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

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();
    void BitBtn1Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();

    const std::string& lastError_;
    UrlOpener opener_;
};

}  // namespace wl
