/*
 * Searches the books in the bar's word store and lists the hits in a table as they are found.
 * Search checks the query with DecideSearch, starts a new generation, clears the model and runs
 * the store's search with a BatchingSink. During the search the store calls a pump that flushes
 * the innermost sink into the model and processes events. This keeps the GUI live, so StopSearch
 * or a further Search can run inside the first. generation_ makes an older sink drop its rows,
 * innermostSink_ names the sink the pump flushes, and searchDepth_ counts nested searches for
 * SearchRunningChanged. An event filter on the table's viewport tracks the hovered row for
 * HotRowDelegate and shows the selected hit's fields on mouse release.
 */
#include "windows/SettingsSearchPage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include "speech/SpeechClient.h"
#include "player/Player.h"
#include "windows/BarHost.h"
#include "windows/SearchLogic.h"
#include "windows/SearchResultModel.h"
#include "windows/SettingsPageParts.h"
#include "windows/ToolWindowStyle.h"
#include "wordbook/Phonetic.h"
#include "wordbook/WordStore.h"

namespace wl {

using namespace settings_page;

namespace {

// A magnifying glass over a card.
QIcon SearchIcon() {
    QPixmap pm(24, 24);
    // Drawn at the 24×24 size the search button shows it at; the transparent fill leaves
    // everything outside the card and lens see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(250, 245, 220));
    p.drawRect(QRectF(1.5, 3.5, 15, 11));
    p.setPen(QPen(QColor(160, 160, 160), 1));
    for (int y : {7, 10}) p.drawLine(4, y, 13, y);
    p.setPen(QPen(QColor(40, 70, 140), 2.2));
    p.setBrush(QColor(200, 225, 255, 160));
    p.drawEllipse(QPointF(13, 11), 5.5, 5.5);
    p.setPen(QPen(QColor(60, 40, 20), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 15), QPointF(22, 21));
    return QIcon(pm);
}

}  // namespace

// Hot tracking: the row under the mouse pointer is drawn highlighted.
class SettingsSearchPage::HotRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // -1 means no row is hovered; only eventFilter sets it.
    int hotRow = -1;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A selected row keeps the style's selection colour. An unselected hovered row gets a
        // Midlight fill, painted first so that the default painting draws its text over it.
        if (index.row() == hotRow && !(option.state & QStyle::State_Selected)) {
            painter->fillRect(option.rect, option.palette.color(QPalette::Midlight));
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// Collects the rows of one search and hands them to the list in batches (at
// every turn of the GUI and at the end), so that many hits cost one insert
// per batch. A search replaced by a newer one (started inside it) writes
// nothing more: its last line's row would land in the newer search's list.
class SettingsSearchPage::BatchingSink : public SearchSink {
  public:
    // generation is the page's generation_ when this search began; every call compares it with the
    // page's current value.
    BatchingSink(SettingsSearchPage& page, unsigned generation)
        : page_(page), generation_(generation) {}

    void AddRow(const SearchHit& hit) override {
        // Once a newer search has started, rows are dropped at once instead of being held until
        // the next flush.
        if (Current()) pending_.push_back(hit);
    }
    void SetStatus(const std::string& gbkText) override {
        if (Current()) status_ = gbkText;
    }
    void Flush() {
        // A replaced sink discards what it still holds. Its rows would otherwise land in the newer
        // search's list, which Search has already cleared.
        if (!Current()) {
            pending_.clear();
            status_.clear();
            return;
        }
        page_.resultModel_->Append(pending_);
        // Only the latest status since the last flush is sent: several SetStatus calls between two
        // pump turns cause a single HitCountChanged.
        if (!status_.empty()) {
            emit page_.HitCountChanged(QFromGbk(status_));
            status_.clear();
        }
    }

  private:
    bool Current() const { return generation_ == page_.generation_; }

    SettingsSearchPage& page_;
    unsigned generation_;
    std::vector<SearchHit> pending_;
    std::string status_;
};

SettingsSearchPage::SettingsSearchPage(BarHost& bar, QWidget* parent)
    : QWidget(parent), bar_(bar), resultModel_(new SearchResultModel(this)) {
    auto* searchControls = Named(new QWidget(this), "searchControls");
    searchControls->setGeometry(32, 0, 409, 38);

    modeCombo_ = Named(new QComboBox(searchControls), "modeCombo");
    modeCombo_->setGeometry(8, 8, 65, 22);
    // Editable with NoInsert: a typed mode word is read through currentText but never becomes a
    // new item.
    modeCombo_->setEditable(true);
    modeCombo_->setInsertPolicy(QComboBox::NoInsert);
    modeCombo_->addItem(QFromGbk(kModeExact));
    modeCombo_->addItem(QFromGbk(kModeFuzzy));
    modeCombo_->setCurrentIndex(0);
    // Mode words are picked or typed in Latin letters; no input method.
    modeCombo_->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The line edit inside the combo takes the key input, so it needs the attribute as well as the
    // combo.
    modeCombo_->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);

    queryEdit_ = MakeEdit(QString(), "queryEdit", searchControls, 76, 8, 111);

    searchButton_ = Named(new QToolButton(searchControls), "searchButton");
    searchButton_->setGeometry(197, 2, 100, 33);
    searchButton_->setText(QStringLiteral("英汉互译"));
    searchButton_->setIcon(SearchIcon());
    searchButton_->setIconSize(QSize(24, 24));
    searchButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    searchButton_->setAutoRaise(true);

    stopButton_ = Named(new QToolButton(searchControls), "stopButton");
    stopButton_->setGeometry(304, 2, 97, 33);
    stopButton_->setText(QStringLiteral("停止搜索"));
    stopButton_->setIcon(QIcon(StopDiscPixmap(24)));
    stopButton_->setIconSize(QSize(24, 24));
    stopButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    stopButton_->setAutoRaise(true);

    resultView_ = Named(new QTableView(this), "resultView");
    resultView_->setGeometry(0, 40, 458, 176);
    resultView_->setModel(resultModel_);
    resultView_->setShowGrid(true);
    resultView_->setMouseTracking(true);
    resultView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultView_->setSelectionMode(QAbstractItemView::SingleSelection);
    resultView_->setWordWrap(false);
    resultView_->verticalHeader()->hide();
    // Fixed row heights: a list of any length is laid out without measuring.
    resultView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    resultView_->verticalHeader()->setDefaultSectionSize(18);
    resultView_->horizontalHeader()->setHighlightSections(false);
    // The five widths add up to 454, which fits inside the view's width of 458.
    const int widths[SearchResultModel::ColumnCount] = {52, 80, 80, 182, 60};
    for (int c = 0; c < SearchResultModel::ColumnCount; ++c) {
        resultView_->setColumnWidth(c, widths[c]);
    }
    hotRowDelegate_ = new HotRowDelegate(resultView_);
    resultView_->setItemDelegate(hotRowDelegate_);
    // Filtering the viewport, not the view, catches the mouse events on the cells themselves.
    resultView_->viewport()->installEventFilter(this);

    MakeLabel(QStringLiteral("词:"), this, 0, 225);
    MakeLabel(QStringLiteral("音:"), this, 0, 245);
    MakeLabel(QStringLiteral("库:"), this, 0, 270);
    wordEdit_ = MakeEdit(QStringLiteral("单词"), "wordEdit", this, 25, 220, 136);
    phoneticEdit_ = MakeEdit(QStringLiteral("音标"), "phoneticEdit", this, 25, 242, 136);
    QFont phoneticFont = PhoneticFont(8);
    // The pixel size replaces the point size given to PhoneticFont, so the field's phonetics are
    // drawn 11 pixels high.
    phoneticFont.setPixelSize(11);
    phoneticEdit_->setFont(phoneticFont);
    bookEdit_ = MakeEdit(QStringLiteral("词库"), "bookEdit", this, 25, 266, 221);
    meaningEdit_ = Named(new QPlainTextEdit(QStringLiteral("词意"), this), "meaningEdit");
    meaningEdit_->setGeometry(255, 219, 201, 67);
    readAloudButton_ = MakeButton(QStringLiteral("朗读"), "readAloudButton", this, 175, 230, 66);

    connect(searchButton_, &QToolButton::clicked, this, &SettingsSearchPage::Search);
    // Enter searches; the key still reaches the field.
    connect(queryEdit_, &QLineEdit::returnPressed, this, &SettingsSearchPage::Search);
    connect(stopButton_, &QToolButton::clicked, this, &SettingsSearchPage::StopSearch);
    connect(readAloudButton_, &QPushButton::clicked, this, &SettingsSearchPage::ReadAloud);
}

SettingsSearchPage::~SettingsSearchPage() = default;

bool SettingsSearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == resultView_->viewport()) {
        // hot starts as the current value, so events other than move and leave keep it; the
        // viewport is repainted only when it actually changes.
        int hot = hotRowDelegate_->hotRow;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                // As in a report list, a click beside the rows selects none.
                if (!resultView_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint())
                         .isValid()) {
                    resultView_->clearSelection();
                }
                break;
            case QEvent::MouseButtonRelease:
                // The filter sees the event before the view. On release the selection made at the
                // press already stands, so ShowSelectedHit reads the row just clicked.
                ShowSelectedHit();
                break;
            case QEvent::MouseMove:
                hot =
                    resultView_->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
                break;
            case QEvent::Leave:
                hot = -1;
                break;
            default:
                break;
        }
        if (hot != hotRowDelegate_->hotRow) {
            hotRowDelegate_->hotRow = hot;
            resultView_->viewport()->update();
        }
    }
    // The base filter returns false, so the view still handles every event it is shown here.
    return QWidget::eventFilter(watched, event);
}

void SettingsSearchPage::FlushRows() {
    // Only the innermost sink is flushed; any outer sink belongs to a replaced generation and
    // would discard its rows anyway.
    if (innermostSink_ != nullptr) innermostSink_->Flush();
}

void SettingsSearchPage::Search() {
    const std::optional<SearchRequest> request =
        DecideSearch(Gbk(queryEdit_->text()), Gbk(modeCombo_->currentText()));
    // A request that DecideSearch rejects leaves the list, the status and the generation as they
    // were.
    if (!request) return;
    // Example: search A runs with generation 1, and Enter pressed during its pump starts B with
    // generation 2 and clears the list. When B returns, A's sink no longer matches, so A adds
    // nothing more and its final Flush discards what it held.
    ++generation_;  // a search running below this one writes no more rows
    resultModel_->Clear();
    emit HitCountChanged(QFromGbk(HitCountText(0)));
    emit ResultTitleChanged(QFromGbk(ResultTitleText()));
    if (request->showFuzzy) modeCombo_->setEditText(QFromGbk(kModeFuzzy));

    // Without a store, the list stays cleared with a count of 0 and nothing is searched.
    if (WordStore* store = bar_.Model().Store()) {
        BatchingSink sink(*this, generation_);
        BatchingSink* const outer = innermostSink_;
        // The outer sink is saved so that the guard can make it innermost again when this search
        // returns.
        innermostSink_ = &sink;
        // The window must not free the list this search writes to.
        if (searchDepth_++ == 0) emit SearchRunningChanged(true);
        // The guard runs on a normal return and also when SearchBooks throws. It always does the
        // last flush, restores the outer sink and ends the running state when the count reaches 0.
        const auto unwind = qScopeGuard([&] {
            sink.Flush();
            innermostSink_ = outer;
            if (--searchDepth_ == 0) emit SearchRunningChanged(false);
        });
        store->SetPump(
            [self = QPointer<SettingsSearchPage>(this)] {
                if (self) self->FlushRows();
                QCoreApplication::processEvents();
            },
            10);
        store->SearchBooks(request->text, request->exact, sink);
    }
    // This runs whether or not a search ran, leaving the query selected so that typing replaces
    // it.
    queryEdit_->selectAll();
}

void SettingsSearchPage::StopSearch() {
    // Only asks the store to stop; the running Search returns once SearchBooks returns, after its
    // guard has flushed the rows found.
    if (WordStore* store = bar_.Model().Store()) store->StopSearch();
}

void SettingsSearchPage::ShowSelectedHit() {
    if (resultModel_->rowCount() == 0) return;
    const QModelIndexList rows = resultView_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    // The selection is single-row, so only the first selected row is shown.
    const SearchHit& hit = resultModel_->Hit(rows.first().row());
    wordEdit_->setText(QFromGbk(hit.word));
    // The phonetic is turned into IPA as UTF-8, not converted from GBK like the other fields.
    phoneticEdit_->setText(QString::fromStdString(PhoneticToIpa(hit.phonetic)));
    meaningEdit_->setPlainText(QFromGbk(hit.meaning));
    bookEdit_->setText(QFromGbk(hit.book));
}

void SettingsSearchPage::ReadAloud() {
    SpeechClient* speech = bar_.Model().Speech();
    if (speech == nullptr || speech->Server() == nullptr) return;
    // A word asked for while the server is speaking is ignored, not queued.
    if (speech->Server()->IsSpeaking()) return;
    speech->Say(Gbk(wordEdit_->text()));
}

}  // namespace wl
