#pragma once

// SettingsSystemPage, the settings window's page "系统设置": importing a
// word list as a book ("词库导入"), choosing the current book ("设置当前词库")
// and the number of times a word is read ("重读次数设置"), and starting the
// bar at log-in ("开机自动启动", an XDG autostart entry that runs this
// program). Each time the page is shown it reads the current book and the
// repeat count from the bar and the autostart switch from the entry.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace wl {

class BarHost;

class SettingsSystemPage : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsSystemPage(BarHost& bar, QWidget* parent = nullptr);

    // "浏览": picks a word list; its path goes into the path field.
    void Browse();
    // "转存": converts the word list the path field names into a book.
    void Convert();
    // "重置": makes the book in the book field the current one.
    void ApplyBook();
    // "设置": the repeat count field becomes the bar's repeat count. A text
    // that is no integer throws ConvertError and the count keeps its value.
    void SaveRepeatCount();
    // "开机自动启动": writes or removes the autostart entry. On IoError the
    // box shows the entry's state again and the error goes on.
    void SetAutostart(bool on);

    QLineEdit* PathEdit() const { return pathEdit_; }
    QPushButton* BrowseButton() const { return browseButton_; }
    QPushButton* ConvertButton() const { return convertButton_; }
    QComboBox* BookCombo() const { return bookCombo_; }
    QPushButton* ApplyBookButton() const { return applyBookButton_; }
    QLineEdit* RepeatCountEdit() const { return repeatCountEdit_; }
    QPushButton* SaveRepeatCountButton() const { return saveRepeatCountButton_; }
    QCheckBox* AutostartBox() const { return autostartBox_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Fills the book list and the repeat count from the bar.
    void LoadFromBar();

    BarHost& bar_;
    QLineEdit* pathEdit_;
    QPushButton* browseButton_;
    QPushButton* convertButton_;
    QComboBox* bookCombo_;
    QPushButton* applyBookButton_;
    QLineEdit* repeatCountEdit_;
    QPushButton* saveRepeatCountButton_;
    QCheckBox* autostartBox_;
};

}  // namespace wl
