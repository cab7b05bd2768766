#pragma once

// BookChooserWindow, the word book selection dialog "选择词库": a combo box of the
// catalogue with the current book preselected; "确定" makes the typed or
// picked book current.

#include <QWidget>
#include <string>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace wl {

class BarHost;

// A book chooser (this dialog's ComboBox1, the system page's ComboBox2):
// filled from the catalogue with the current book selected, nothing
// selected and an empty text when no name matches.
void FillBookCombo(QComboBox* box, BarHost& bar);
// Its text as GBK bytes: those of a picked entry exactly as listed, or the
// typed text.
std::string BookComboText(const QComboBox* box);

class BookChooserWindow : public QWidget {
    Q_OBJECT
  public:
    // Owned by the bar's window, always on top, no taskbar button; deletes
    // itself when closed.
    explicit BookChooserWindow(BarHost& bar);

    QComboBox* ComboBox1() const { return comboBox1_; }
    QPushButton* Button1() const { return button1_; }
    QPushButton* Button2() const { return button2_; }

    // Places the dialog below the bar and fills the combo box.
    void FormShow();
    void Button1Click();

  private:
    BarHost& bar_;
    QGroupBox* groupBox1_;
    QComboBox* comboBox1_;
    QPushButton* button1_;
    QPushButton* button2_;
};

}  // namespace wl
