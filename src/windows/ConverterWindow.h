#pragma once

// ConverterWindow, the word list conversion dialog "词库转换": the path of a KM
// or WRD list, "浏览" to pick it, "转存" to convert it into a word book under
// a name picked in the save dialog. An ordinary window; destroyed when
// closed.

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace wl {

class BarHost;
class Dialogs;

// The dialogs of "浏览" and "转存", here and on the settings window.
QString ConverterOpenFilter();     // 石竹词本(*.km *.KM);;蓝鲸词库(*.wrd);;所有文件(*)
QString ConverterSaveFilter();     // 青禾辞书(*.dst);;文本文件(*.txt);;所有文件(*)
QString ConverterDefaultSuffix();  // dst

// "浏览": the open dialog; a picked file's path goes into field.
void BrowseWordList(QWidget* owner, QLineEdit* field, Dialogs& dialogs);
// "转存": converts the list named in field (see RunConversion); the save
// dialog opens in the learner's folder (the bar's data folder). On success a
// box "转存成功完成!" owned by owner, and the catalogue is listed again so a
// new book there shows at once; for UTF-8 text a box that says to import it
// instead. Throws IoError.
void ConvertFromField(QWidget* owner, const QLineEdit* field, BarHost& bar);

class ConverterWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ConverterWindow(BarHost& bar);

    void PlaceBelowBar();
    // "浏览": picks a word list; its path goes into the path field.
    void Browse();
    // "转存": converts the word list the path field names into a book.
    void Convert();

    QLineEdit* PathEdit() const { return pathEdit_; }
    QPushButton* BrowseButton() const { return browseButton_; }
    QPushButton* ConvertButton() const { return convertButton_; }
    QPushButton* CloseButton() const { return closeButton_; }

  signals:
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    BarHost& bar_;
    QLineEdit* pathEdit_;
    QPushButton* browseButton_;
    QPushButton* convertButton_;
    QPushButton* closeButton_;
};

}  // namespace wl
