#pragma once

// BookChooserWindow, the word book chooser "选择词库": a combo box of the
// catalogue with the current book preselected; "确定" makes the typed or
// picked book current, "关闭" closes without a change. A book added to the
// catalogue while it is open joins the list at once.

#include <QWidget>
#include <string>

#include "player/Player.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace wl {

class BarHost;

// A book combo box (this window's and the system settings page's):
// filled from the catalogue with the current book selected, nothing
// selected and an empty text when no name matches.
void FillBookCombo(QComboBox* box, const Player& player);
// Its text as GBK bytes: those of a picked entry exactly as listed, or the
// typed text.
std::string BookComboText(const QComboBox* box);
// Fills box again from the catalogue (a book was added), keeping its text:
// the entry that was picked when it is still listed, else the typed text.
void RefillBookCombo(QComboBox* box, const Player& player);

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
    Player::Subscription books_;  // refills the list when the catalogue changes
};

}  // namespace wl
