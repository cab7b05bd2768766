#pragma once

// SettingsWindow, the settings window "设置": the word search over all books, the
// system page (current book, repeat count, word list import) and the
// bookmark editor. One exists at a time (see Settings.h); it stays on top,
// belongs to the bar and is destroyed when closed, but never while a search
// it started is still running.

#include <QAbstractTableModel>
#include <QFont>
#include <QWidget>
#include <string>
#include <vector>

#include "windows/BookmarkEditorLogic.h"
#include "wordbook/WordStore.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace wl {

class BarHost;

// A font that has the IPA symbols the phonetics are drawn with.
QFont PhoneticFont(int pointSize);

// The hits of a search as a table: "序号", "单词", "音标", "注释", "词库号".
// Rows keep their GBK bytes and are converted only when shown.
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Number, Word, Yb, Comm, Dict, ColumnCount };

    explicit SearchResultModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void Clear();
    void Append(std::vector<SearchHit>& hits);  // moved out of hits
    const SearchHit& Hit(int row) const { return rows_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<SearchHit> rows_;
    QFont phoneticFont_ = PhoneticFont(10);
};

class SettingsWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsWindow(BarHost& bar);
    ~SettingsWindow() override;

    // Places the window below the bar and makes the search page current.
    void FormShow();
    void PlaceBelowBar();
    // The page an opening command makes current; searchOnly hides the others.
    void ShowPage(int page, bool searchOnly);

    bool Searching() const { return searching_ > 0; }
    QLabel* Panel(int i) const { return panels_[i]; }
    SearchResultModel* Results() const { return model_; }

    // Search page.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ListView1Click();
    void Button1Click();
    // System page.
    void TabSheet2Show();
    void Button4Click();
    void Button8Click();
    void Button2Click();
    void Button3Click();
    // Bookmark page.
    void TabSheet3Show();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button5Click();
    void Button6Click();

    QTabWidget* PageControl1;
    // Search page.
    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QTableView* ListView1;
    QLineEdit* edtword;
    QLineEdit* edtyb;
    QLineEdit* edtdict;
    QPlainTextEdit* edtcomm;
    QPushButton* Button1;
    // System page.
    QGroupBox* GroupBox1;
    QLineEdit* Edit2;
    QPushButton* Button2;
    QPushButton* Button3;
    QGroupBox* GroupBox2;
    QComboBox* ComboBox2;
    QPushButton* Button4;
    QGroupBox* GroupBox3;
    QLineEdit* Edit3;
    QPushButton* Button8;
    // Bookmark page.
    QListWidget* ListBox2;
    QPushButton* Button9;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QGroupBox* GroupBox4;
    QLineEdit* EditdictDB;
    QLineEdit* EditRSrangStar;
    QLineEdit* EditRSrangEnd;
    QPushButton* Button10;
    QPushButton* Button11;

  signals:
    // The window was closed: it is no longer the settings window.
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Sink;
    class HotRowDelegate;

    void BuildSearchPage(QWidget* page);
    void BuildSystemPage(QWidget* page);
    void BuildBookmarkPage(QWidget* page);
    void PageChanged(int index);
    void FlushRows();
    int SelectedBookmark() const;
    void RefreshBookmarks(int select);
    void SetEditing(bool editing);

    BarHost& bar_;
    SearchResultModel* model_;
    HotRowDelegate* hotRows_ = nullptr;
    QLabel* panels_[4];
    BookmarkEditor bookmarks_;
    int editIndex_ = -1;
    // The GBK fields shown in the edit group, kept so that a field left as
    // it was is written back byte for byte.
    BookmarkFields editFields_;

    int searching_ = 0;          // depth of the searches running from here
    unsigned generation_ = 0;    // rows of a search replaced by a newer one are dropped
    Sink* sink_ = nullptr;       // the innermost running search's rows
    bool closePending_ = false;  // closed during a search: delete after it returns
};

}  // namespace wl
