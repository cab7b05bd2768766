/*
 * Shows the play list of the bar's current book in a tool window. PlayListWindow fills a
 * PlayListModel once with a PlayListLines copy; the model makes a row's text only when the view
 * asks for it, and PlayListDelegate draws each row at a fixed height, fitted to the visible width.
 * A click or the jump button parses the selected row's text back through JumpIndex into the
 * player's word index. The context menu toggles the known mark, but only while the bar still holds
 * the book the list was filled from.
 */
#include "windows/PlayListWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "base/Gbk.h"
#include "player/Player.h"
#include "windows/BarHost.h"
#include "windows/ToolWindowStyle.h"

namespace wl {

QFont PlayListFont(int lineHeight) {
    // Starts at lineHeight and shrinks one pixel at a time until ascent plus descent fit; if no
    // size down to 2 fits, the font is left at 2 pixels.
    QFont font = SongFont(lineHeight);
    for (int size = lineHeight; size > 1; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (metrics.ascent() + metrics.descent() <= lineHeight) break;
    }
    return font;
}

QString FitPlayListRow(const QFontMetrics& metrics, const QString& line, bool known, int width) {
    if (metrics.horizontalAdvance(line) <= width) return line;
    // The mark in the form the displayed text carries it, since rows are shown converted from GBK.
    const QString mark = QString::fromStdString(GbkToUtf8(std::string(kKnownMark)));
    if (!known || !line.endsWith(mark)) return metrics.elidedText(line, Qt::ElideRight, width);
    // Example: width 200 and a mark 20 pixels wide leave 180 pixels for the rest of the line,
    // which is elided there before the mark is appended; a mark wider than the row leaves 0.
    const int rest = std::max(0, width - metrics.horizontalAdvance(mark));
    return metrics.elidedText(line.chopped(mark.size()), Qt::ElideRight, rest) + mark;
}

QSize PlayListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // Keeps the base width but fixes the height; with uniform item sizes set on the view, every
    // row takes this height.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kPlayListLineHeight};
}

QStyleOptionViewItem PlayListDelegate::RowOption(const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    // A row wider than the list is drawn only as far as the list shows.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
        opt.rect.setRight(std::min(opt.rect.right(), view->viewport()->rect().right()));
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const bool known = index.data(PlayListModel::KnownRole).toBool();
    opt.text = FitPlayListRow(opt.fontMetrics, opt.text, known, textRect.width() - 2 * margin - 1);
    opt.textElideMode = Qt::ElideNone;  // fitted above
    return opt;
}

void PlayListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // Draws from the fitted option, so the style paints the already shortened text.
    const QStyleOptionViewItem opt = RowOption(option, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

void PlayListModel::SetLines(PlayListLines lines) {
    // A full reset, because the whole row set is replaced at once.
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void PlayListModel::SetMarks(const KnownWords& known) {
    lines_.SetMarks(known);
    // An empty list emits nothing, since index(-1) would not be a valid end of the range.
    if (lines_.Count() > 0) emit dataChanged(index(0), index(lines_.Count() - 1));
}

int PlayListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lines_.Count();
}

QVariant PlayListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lines_.Count()) return {};
    // KnownRole is answered before the role filter below, which would otherwise return nothing for
    // it. The tool tip gets the full, unfitted line, because fitting happens only in the delegate.
    if (role == KnownRole) return lines_.Known(index.row());
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    return QString::fromStdString(GbkToUtf8(lines_.Line(index.row())));
}

PlayListWindow::PlayListWindow(BarHost& bar)
    : QWidget(bar.BarWidget(), Qt::Tool | Qt::WindowStaysOnTopHint | CloseOnlyTitle()), bar_(bar) {
    // Deletes itself when closed; a QPointer that holds the window then becomes null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("播放列表"));
    setFont(SongFont(14));

    model_ = new PlayListModel(this);
    listView_ = new QListView(this);
    listView_->setObjectName("listView");
    listView_->setGeometry(8, 8, 329, 337);
    listView_->setFrameShape(QFrame::Box);
    listView_->setFont(PlayListFont());
    // All rows share one size, so the view need not measure each row, which keeps a large book
    // quick to open.
    listView_->setUniformItemSizes(true);
    listView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView_->setItemDelegate(new PlayListDelegate(listView_));
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView_->setModel(model_);

    jumpButton_ = new QPushButton(QStringLiteral("转到当前"), this);
    jumpButton_->setObjectName("jumpButton");
    jumpButton_->setGeometry(72, 352, 89, 25);

    closeButton_ = new QPushButton(QStringLiteral("关闭"), this);
    closeButton_->setObjectName("closeButton");
    closeButton_->setGeometry(192, 352, 97, 25);

    SetOuterSize(this, {355, 417}, [this] { return BelowBar(bar_); });

    listView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listView_, &QWidget::customContextMenuRequested, this, &PlayListWindow::ShowListMenu);
    connect(listView_, &QListView::clicked, this, &PlayListWindow::JumpToSelectedWord);
    connect(jumpButton_, &QPushButton::clicked, this, &PlayListWindow::JumpToSelectedWord);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

void PlayListWindow::Fill() {
    const Player& player = bar_.Model();
    const BarState& s = player.State();
    PlayListLines lines(s.words, s.meanings, player.Switch(PlayerSwitch::BookmarkRange),
                        s.rangeStart, s.rangeEnd);
    lines.SetMarks(s.knownWords);
    // Kept so that marking a word is refused once the bar holds another book's marks.
    filledBook_ = s.knownBook;
    model_->SetLines(std::move(lines));
}

void PlayListWindow::Present() {
    setWindowTitle(QString::fromStdString(PlayListCaption(bar_.Model().State().bookName)));
    PlaceBelowBar();
    show();
    raise();
    activateWindow();
}

void PlayListWindow::PlaceBelowBar() { move(BelowBar(bar_)); }

void PlayListWindow::JumpToSelectedWord() {
    const QModelIndexList selected = listView_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    const int row = selected.constFirst().row();
    // Guards against a selection that points at a row the model no longer has.
    if (row < 0 || row >= model_->Lines().Count()) return;
    // Reads the position back from the row's own text. For example, row "5: ..." sets word index
    // 3; a row that does not start with a number changes nothing.
    if (const auto index = JumpIndex(model_->Lines().Line(row))) bar_.Model().SetWordIndex(*index);
}

void PlayListWindow::SetSelectedWordKnown(bool known) {
    const QModelIndexList selected = listView_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    const int row = selected.constFirst().row();
    if (row < 0 || row >= model_->Lines().Count()) return;
    // The list keeps the lines of the book it was filled from: marks are
    // only changed while the bar still holds that book's marks.
    Player& player = bar_.Model();
    if (player.State().knownBook != filledBook_) return;
    player.SetWordKnown(model_->Lines().Word(row), known);
    // Re-reads the marks from the player's state, so the list shows what SetWordKnown left there.
    model_->SetMarks(player.State().knownWords);
}

void PlayListWindow::ShowListMenu(const QPoint& pos) {
    const QModelIndex index = listView_->indexAt(pos);
    if (!index.isValid()) return;
    // Makes the right-clicked row the selection, which SetSelectedWordKnown acts on.
    listView_->setCurrentIndex(index);
    const bool known = model_->Lines().Known(index.row());
    QMenu menu(this);
    QAction* action =
        menu.addAction(known ? QStringLiteral("取消熟词") : QStringLiteral("标记为熟词"));
    // exec returns null when the menu is dismissed, so nothing changes then; pos is in viewport
    // coordinates, hence the mapping from the viewport.
    if (menu.exec(listView_->viewport()->mapToGlobal(pos)) == action) SetSelectedWordKnown(!known);
}

void PlayListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitControlsToOuterSize();
}

void PlayListWindow::FitControlsToOuterSize() {
    // The layout follows the outer size, frame included; without a frame
    // (before the window is mapped, or on a platform without decorations)
    // that is the widget size.
    const QSize outer = frameGeometry().size();
    const int w = outer.width();
    const int h = outer.height();
    // Example: an outer size of 355 by 417 gives a 330 by 337 list and buttons at y 359; the
    // buttons keep their x.
    listView_->resize(w - 25, h - 80);
    jumpButton_->move(jumpButton_->x(), h - 58);
    closeButton_->move(closeButton_->x(), h - 58);
}

}  // namespace wl
