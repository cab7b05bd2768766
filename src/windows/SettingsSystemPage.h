#pragma once

// SettingsSystemPage, the settings window's page "系统设置": importing a
// word list as a book ("词库导入"), choosing the current book ("设置当前词库")
// and the number of times a word is read ("重读次数设置"), UTF-8 text word
// lists in and out ("文本词表": "导入" and "导出"), and starting the bar at
// log-in ("开机自动启动": an XDG autostart entry that runs this program on
// Linux, the Run value of the current user on Windows),
// screen word capture ("屏幕取词", the player's switch, written at once).
// Each time the page is shown it reads the current book, the repeat count
// and the capture switch from the bar and the autostart switch from the
// entry; a book added to the catalogue joins the book list at once.
// "导入" and "导出" open their file dialogs in the folder used last time
// (first the Downloads or Documents folder, Documents for "导出").

#include <QString>
#include <QWidget>

#include "player/Player.h"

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
    // "屏幕取词": the player's screen capture switch. On IoError the box
    // shows the switch as it stays and the error goes on.
    void SetScreenCapture(bool on);
    // "发音": speaks with the voice at index of the voice list from now on.
    void ChooseVoice(int index);
    // "导入": picks a UTF-8 text word list (TSV, CSV, Anki) and imports it
    // as a new book in the learner's folder; its name goes into the book
    // field, ready for "重置".
    void ImportTextList();
    // "导出": asks where to save the current book as UTF-8 TSV (proposed:
    // <book>.tsv) and writes it there; nothing when cancelled, a warning
    // when the file cannot be written there.
    void ExportTextList();

    QLineEdit* PathEdit() const { return pathEdit_; }
    QPushButton* BrowseButton() const { return browseButton_; }
    QPushButton* ConvertButton() const { return convertButton_; }
    QComboBox* BookCombo() const { return bookCombo_; }
    QPushButton* ApplyBookButton() const { return applyBookButton_; }
    QLineEdit* RepeatCountEdit() const { return repeatCountEdit_; }
    QPushButton* SaveRepeatCountButton() const { return saveRepeatCountButton_; }
    QCheckBox* AutostartBox() const { return autostartBox_; }
    QCheckBox* ScreenCaptureBox() const { return screenCaptureBox_; }
    QPushButton* ImportTextButton() const { return importTextButton_; }
    QPushButton* ExportTextButton() const { return exportTextButton_; }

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
    QCheckBox* screenCaptureBox_;
    QComboBox* voiceCombo_ = nullptr;  // "发音": the voices installed, by caption
    QPushButton* importTextButton_;
    QPushButton* exportTextButton_;
    Player::Subscription playerChanges_;  // the book list and the capture box follow
    // The folders "导入" and "导出" used last in this run (empty: none yet).
    QString importFolder_;
    QString exportFolder_;
};

}  // namespace wl
