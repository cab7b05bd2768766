/*
 * Shows the lines of the bookmark file in a list and lets the selected one be edited, deleted or
 * opened on the bar, with the BookmarkEditor member reading, changing and writing the file. The
 * edit group sits hidden over the list, and SetEditing switches the page between browsing and
 * editing. editedIndex_ names the line under edit only while the group shows. A show that is not
 * spontaneous reloads the file and drops any edit in progress. Each saved change is written to the
 * file and then reported to the bar's model through BookmarksChanged.
 */
#include "windows/SettingsBookmarkPage.h"

#include <QGroupBox>
#include <QListWidget>
#include <QShowEvent>

#include "player/Player.h"
#include "windows/BarHost.h"
#include "windows/SettingsPageParts.h"

namespace wl {

using namespace settings_page;

SettingsBookmarkPage::SettingsBookmarkPage(BarHost& bar, QWidget* parent)
    : QWidget(parent), bar_(bar), bookmarks_(bar.Model().BookmarkPath()) {
    // The list is filled only by RefreshBookmarks, so it stays empty until the page is first shown
    // and ReloadBookmarks runs.
    bookmarkList_ = Named(new QListWidget(this), "bookmarkList");
    bookmarkList_->setGeometry(16, 16, 297, 257);
    bookmarkList_->setSelectionMode(QAbstractItemView::SingleSelection);

    editButton_ = MakeButton(QStringLiteral("编辑书签"), "editButton", this, 342, 48);
    deleteButton_ = MakeButton(QStringLiteral("删除书签"), "deleteButton", this, 342, 96);
    openButton_ = MakeButton(QStringLiteral("打开书签"), "openButton", this, 342, 160);
    closeButton_ = MakeButton(QStringLiteral("关闭"), "closeButton", this, 342, 216);

    editGroup_ = Named(new QGroupBox(QStringLiteral("编辑书签"), this), "editGroup");
    editGroup_->setGeometry(56, 89, 361, 113);
    editGroup_->setAutoFillBackground(true);
    MakeLabel(QStringLiteral("字典："), editGroup_, 12, 26);
    bookEdit_ = MakeEdit(QString(), "bookEdit", editGroup_, 76, 22, 273);
    MakeLabel(QStringLiteral("开始位置："), editGroup_, 12, 56);
    rangeStartEdit_ = MakeEdit(QString(), "rangeStartEdit", editGroup_, 76, 52, 89);
    MakeLabel(QStringLiteral("结束位置："), editGroup_, 194, 56);
    rangeEndEdit_ = MakeEdit(QString(), "rangeEndEdit", editGroup_, 260, 52, 89);
    saveButton_ = MakeButton(QStringLiteral("确定"), "saveButton", editGroup_, 96, 82);
    cancelEditButton_ = MakeButton(QStringLiteral("关闭"), "cancelEditButton", editGroup_, 192, 82);
    // The group (x 56–417, y 89–202) covers the list and the delete and open buttons, so it is
    // raised above those earlier widgets; it stays hidden until EditBookmark.
    editGroup_->raise();
    editGroup_->hide();

    connect(editButton_, &QPushButton::clicked, this, &SettingsBookmarkPage::EditBookmark);
    connect(saveButton_, &QPushButton::clicked, this, &SettingsBookmarkPage::SaveBookmark);
    connect(cancelEditButton_, &QPushButton::clicked, this, &SettingsBookmarkPage::CancelEdit);
    connect(deleteButton_, &QPushButton::clicked, this, &SettingsBookmarkPage::DeleteBookmark);
    connect(openButton_, &QPushButton::clicked, this, &SettingsBookmarkPage::OpenBookmark);
    connect(closeButton_, &QPushButton::clicked, this, &SettingsBookmarkPage::CloseRequested);
}

void SettingsBookmarkPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown by turning to this tab. A window restored from being minimised
    // shows its pages again on its own; that reads nothing afresh.
    if (!event->spontaneous()) ReloadBookmarks();
}

int SettingsBookmarkPage::SelectedBookmark() const {
    const QList<QListWidgetItem*> items = bookmarkList_->selectedItems();
    // With single selection there is at most one selected item; -1 means none, and each action
    // that uses the result returns early on it.
    return items.isEmpty() ? -1 : bookmarkList_->row(items.first());
}

void SettingsBookmarkPage::RefreshBookmarks(int select) {
    bookmarkList_->clear();
    for (const std::string& line : bookmarks_.Lines()) bookmarkList_->addItem(QFromGbk(line));
    // Any select outside 0..count-1, such as -1, leaves no row current, because clear() has
    // already dropped the old selection.
    if (select >= 0 && select < bookmarkList_->count()) bookmarkList_->setCurrentRow(select);
}

void SettingsBookmarkPage::SetEditing(bool editing) {
    bookmarkList_->setEnabled(!editing);
    editButton_->setEnabled(!editing);
    // Under the group and out of reach while editing; disabled as well.
    deleteButton_->setEnabled(!editing);
    openButton_->setEnabled(!editing);
    editGroup_->setVisible(editing);
    // Leaving editing forgets the index, so a later Replace without a new EditBookmark gets -1.
    if (!editing) editedIndex_ = -1;
}

void SettingsBookmarkPage::ReloadBookmarks() {
    // The edit is ended before loading, so an index taken from the old lines is never applied to
    // the new ones.
    SetEditing(false);
    bookmarks_.Load();
    RefreshBookmarks(-1);
}

void SettingsBookmarkPage::EditBookmark() {
    const int index = SelectedBookmark();
    if (index < 0) return;
    // The original GBK fields are kept so that FieldBytes can return a field's bytes unchanged
    // when its text was not touched.
    editedFields_ = bookmarks_.Fields(index);
    bookEdit_->setText(QFromGbk(editedFields_.name));
    rangeStartEdit_->setText(QFromGbk(editedFields_.start));
    rangeEndEdit_->setText(QFromGbk(editedFields_.end));
    SetEditing(true);
    // Set after SetEditing(true), which clears the index only when editing ends.
    editedIndex_ = index;
}

void SettingsBookmarkPage::SaveBookmark() {
    // Copied because CancelEdit below resets editedIndex_ to -1 before the second refresh.
    const int index = editedIndex_;
    if (!bookmarks_.Replace(index, FieldBytes(bookEdit_, editedFields_.name),
                            FieldBytes(rangeStartEdit_, editedFields_.start),
                            FieldBytes(rangeEndEdit_, editedFields_.end))) {
        // When Replace fails, nothing is saved and the group stays open with the typed text.
        return;
    }
    RefreshBookmarks(index);
    CancelEdit();
    bookmarks_.Save();
    RefreshBookmarks(index);
    bar_.Model().BookmarksChanged();
}

void SettingsBookmarkPage::CancelEdit() { SetEditing(false); }

void SettingsBookmarkPage::DeleteBookmark() {
    const int index = SelectedBookmark();
    if (index < 0) return;
    // The selection is not restored afterwards, since the row it named is gone.
    bookmarks_.Remove(index);
    RefreshBookmarks(-1);
    bookmarks_.Save();
    RefreshBookmarks(-1);
    bar_.Model().BookmarksChanged();
}

void SettingsBookmarkPage::OpenBookmark() {
    const int index = SelectedBookmark();
    if (index < 0) return;
    // index is a row of a list built from Lines(), so it points at the same line as long as the
    // file has not been reloaded since.
    bar_.Model().ApplyBookmark(bookmarks_.Lines()[static_cast<std::size_t>(index)],
                               BookmarkStart::AtRange);
}

}  // namespace wl
