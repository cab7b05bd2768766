#pragma once

// The About box: product name and version, rights notice, home page and
// contact address. Shown modally; closing hides it for the next showing.

#include <QDialog>

class QPushButton;

namespace wl {

inline constexpr const char* kHomePage = "https://wordlark.org";

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QPushButton* OkButton() const { return okButton_; }

  private:
    QPushButton* okButton_ = nullptr;  // accepts
};

}  // namespace wl
