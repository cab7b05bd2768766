#pragma once

// SettingsBookmarkPage, the settings window's page "书签设置": the lines of
// the bookmark file, each editable in a group laid over the list, deletable
// and openable on the bar. Each time the page is shown it reads the file
// afresh.

#include <QWidget>

#include "windows/BookmarkEditorLogic.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace wl {

class BarHost;

class SettingsBookmarkPage : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsBookmarkPage(BarHost& bar, QWidget* parent = nullptr);

    // "编辑书签": the selected bookmark's fields go into the edit group,
    // which covers the list until it is saved or cancelled.
    void EditBookmark();
    // "确定": the edited line replaces the bookmark, is written to the file
    // and the bar reloads its bookmarks.
    void SaveBookmark();
    // The edit group's "关闭": the edit is dropped.
    void CancelEdit();
    // "删除书签": removes the selected bookmark from the file.
    void DeleteBookmark();
    // "打开书签": applies the selected bookmark on the bar.
    void OpenBookmark();

    QListWidget* BookmarkList() const { return bookmarkList_; }
    QPushButton* EditButton() const { return editButton_; }
    QPushButton* DeleteButton() const { return deleteButton_; }
    QPushButton* OpenButton() const { return openButton_; }
    QPushButton* CloseButton() const { return closeButton_; }
    QGroupBox* EditGroup() const { return editGroup_; }
    QLineEdit* BookEdit() const { return bookEdit_; }
    QLineEdit* RangeStartEdit() const { return rangeStartEdit_; }
    QLineEdit* RangeEndEdit() const { return rangeEndEdit_; }
    QPushButton* SaveButton() const { return saveButton_; }
    QPushButton* CancelEditButton() const { return cancelEditButton_; }

  signals:
    // "关闭" beside the list: the settings window is to close.
    void CloseRequested();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Reads the file afresh into the list; an edit begun on the old list is
    // dropped.
    void ReloadBookmarks();
    int SelectedBookmark() const;
    void RefreshBookmarks(int select);
    void SetEditing(bool editing);

    BarHost& bar_;
    BookmarkEditor bookmarks_;
    int editedIndex_ = -1;
    // The GBK fields shown in the edit group, kept so that a field left as
    // it was is written back byte for byte.
    BookmarkFields editedFields_;

    QListWidget* bookmarkList_;
    QPushButton* editButton_;
    QPushButton* deleteButton_;
    QPushButton* openButton_;
    QPushButton* closeButton_;
    QGroupBox* editGroup_;
    QLineEdit* bookEdit_;
    QLineEdit* rangeStartEdit_;
    QLineEdit* rangeEndEdit_;
    QPushButton* saveButton_;
    QPushButton* cancelEditButton_;
};

}  // namespace wl
