#pragma once

// SettingsSearchPage, the settings window's page "查找": a word or a
// fragment searched in every book, exactly or fuzzily, the hits listed as
// they are found. A chosen hit fills the fields below the list, and its word
// can be read aloud. The page reports the result title and the hit count for
// the window's status bar.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace wl {

class BarHost;
class SearchResultModel;

class SettingsSearchPage : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsSearchPage(BarHost& bar, QWidget* parent = nullptr);
    ~SettingsSearchPage() override;

    // "英汉互译" and Enter in the query field: lists the hits of the query in
    // the chosen mode. Returns when the search has ended; the GUI keeps
    // running meanwhile, so a search may be started inside another one.
    void Search();
    // "停止搜索": the running search ends, keeping the rows found so far.
    void StopSearch();
    // A click on the list: the selected hit's word, phonetic, meaning and
    // book go into the fields below it.
    void ShowSelectedHit();
    // "朗读": speaks the word field, unless speech is busy.
    void ReadAloud();

    bool IsSearching() const { return searchDepth_ > 0; }
    SearchResultModel* ResultModel() const { return resultModel_; }

    QComboBox* ModeCombo() const { return modeCombo_; }
    QLineEdit* QueryEdit() const { return queryEdit_; }
    QToolButton* SearchButton() const { return searchButton_; }
    QToolButton* StopButton() const { return stopButton_; }
    QTableView* ResultView() const { return resultView_; }
    QLineEdit* WordEdit() const { return wordEdit_; }
    QLineEdit* PhoneticEdit() const { return phoneticEdit_; }
    QLineEdit* BookEdit() const { return bookEdit_; }
    QPlainTextEdit* MeaningEdit() const { return meaningEdit_; }
    QPushButton* ReadAloudButton() const { return readAloudButton_; }

  signals:
    // True when a search starts with none running, false when the last
    // running one has returned.
    void SearchRunningChanged(bool running);
    void ResultTitleChanged(const QString& text);
    void HitCountChanged(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class BatchingSink;
    class HotRowDelegate;

    void FlushRows();

    BarHost& bar_;
    SearchResultModel* resultModel_;
    HotRowDelegate* hotRowDelegate_ = nullptr;

    QComboBox* modeCombo_;
    QLineEdit* queryEdit_;
    QToolButton* searchButton_;
    QToolButton* stopButton_;
    QTableView* resultView_;
    QLineEdit* wordEdit_;
    QLineEdit* phoneticEdit_;
    QLineEdit* bookEdit_;
    QPlainTextEdit* meaningEdit_;
    QPushButton* readAloudButton_;

    int searchDepth_ = 0;                    // searches running from here, one inside the other
    unsigned generation_ = 0;                // rows of a search replaced by a newer one are dropped
    BatchingSink* innermostSink_ = nullptr;  // the innermost running search's rows
};

}  // namespace wl
