#pragma once

// PlayListWindow, the play list: the lines "n: word  meaning" of the current
// book (or of the bookmark range in force); a chosen line becomes the next
// word to be played. The lines are written on demand from a copy of the
// lists, so a book of any size opens at once.

#include <QAbstractListModel>
#include <QFont>
#include <QStyledItemDelegate>
#include <QWidget>
#include <string>

#include "windows/PlayListLogic.h"

class QFontMetrics;
class QListView;
class QPushButton;

namespace wl {

class BarHost;

// The lines of the list are this many pixels apart (device independent
// pixels: on a scaled screen they scale with its pixel ratio).
inline constexpr int kPlayListLineHeight = 14;

// The list's font: the tool windows' face at the largest pixel size up to
// lineHeight whose ascent plus descent fit in a line, so no descender or
// accent is cut off.
QFont PlayListFont(int lineHeight = kPlayListLineHeight);

// What a row shows in width pixels: the line itself when it fits; else the
// line elided at its end, except that a known word's line keeps its mark
// at the end and its meaning is elided before it.
QString FitPlayListRow(const QFontMetrics& metrics, const QString& line, bool known, int width);

// Draws the rows kPlayListLineHeight apart, each fitted into the visible
// width of the list (FitPlayListRow).
class PlayListDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The row as paint draws it: its rect cut to the list's width, its text
    // fitted into it.
    QStyleOptionViewItem RowOption(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const;
};

// The listed lines as a model: one row per entry, text made when asked for.
class PlayListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit PlayListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
    void SetLines(PlayListLines lines);
    const PlayListLines& Lines() const { return lines_; }
    // Takes the known-word marks afresh; every row is shown again.
    void SetMarks(const KnownWords& known);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole and ToolTipRole: the line; KnownRole: its word is known.
    QVariant data(const QModelIndex& index, int role) const override;
    static constexpr int KnownRole = Qt::UserRole + 1;

  private:
    PlayListLines lines_;
};

class PlayListWindow : public QWidget {
    Q_OBJECT
  public:
    // Owned by the bar's window; deletes itself when closed.
    explicit PlayListWindow(BarHost& bar);

    // Fills the list from the bar's lists and range (once, when created).
    void Fill();
    // Caption "播放列表---" + the book's name, placed below the bar, shown in
    // front.
    void Present();
    void PlaceBelowBar();

    QListView* ListView() const { return listView_; }
    PlayListModel* Model() const { return model_; }
    QPushButton* JumpButton() const { return jumpButton_; }
    QPushButton* CloseButton() const { return closeButton_; }

    // Makes the word of the selected line the next one the bar shows;
    // nothing without a selection.
    void JumpToSelectedWord();
    // Marks the word of the selected line as known or takes its mark away
    // (the list's context menu); the marks file is written at once.
    // Nothing without a selection.
    void SetSelectedWordKnown(bool known);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Stretches the list and keeps the buttons at the bottom edge.
    void FitControlsToOuterSize();
    void ShowListMenu(const QPoint& pos);

    BarHost& bar_;
    std::string filledBook_;  // the book whose marks the list shows
    PlayListModel* model_;
    QListView* listView_;
    QPushButton* jumpButton_;
    QPushButton* closeButton_;
};

}  // namespace wl
