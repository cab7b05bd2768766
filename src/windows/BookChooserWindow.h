#pragma once

// BookChooserWindow, the word book chooser "选择词库": a combo box of the
// catalogue with the current book preselected; "确定" makes the typed or
// picked book current, "关闭" closes without a change.

#include <QWidget>
#include <string>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace wl {

class BarHost;
class Player;

// A book combo box (this window's and the system settings page's):
// filled from the catalogue with the current book selected, nothing
// selected and an empty text when no name matches.
void FillBookCombo(QComboBox* box, const Player& player);
// Its text as GBK bytes: those of a picked entry exactly as listed, or the
// typed text.
std::string BookComboText(const QComboBox* box);

class BookChooserWindow : public QWidget {
    Q_OBJECT
  public:
    // Owned by the bar's window, always on top, no taskbar button; deletes
    // itself when closed.
    explicit BookChooserWindow(BarHost& bar);

    QComboBox* BookCombo() const { return bookCombo_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CloseButton() const { return closeButton_; }

    // Places the window below the bar and fills the book combo box; called
    // before the window is first shown.
    void PlaceAndFill();
    // Makes the combo box's book current, then closes the window.
    void OpenChosenBook();

  private:
    BarHost& bar_;
    QGroupBox* bookGroup_;
    QComboBox* bookCombo_;
    QPushButton* okButton_;
    QPushButton* closeButton_;
};

}  // namespace wl
