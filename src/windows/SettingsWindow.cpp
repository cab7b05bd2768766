#include "windows/SettingsWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "base/Convert.h"
#include "base/Gbk.h"
#include "speech/SpeechClient.h"
#include "windows/BarHost.h"
#include "windows/BookChooser.h"
#include "windows/BookChooserWindow.h"
#include "windows/ConverterWindow.h"
#include "windows/MessageBox.h"
#include "windows/SearchLogic.h"
#include "windows/SteeringStyle.h"
#include "wordbook/Phonetic.h"

namespace wl {
namespace {

QString Q(std::string_view gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }
std::string Gbk(const QString& text) { return Utf8ToGbk(text.toStdString()); }

// A field shown from GBK bytes gives those bytes back while it is unchanged,
// so that text which does not survive the round trip is written as it was.
std::string FieldBytes(const QLineEdit* field, const std::string& shown) {
    return field->text() == Q(shown) ? shown : Gbk(field->text());
}

template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* MakeButton(const QString& caption, const char* name, QWidget* parent, int x, int y,
                        int w = 75) {
    auto* b = Named(new QPushButton(caption, parent), name);
    b->setGeometry(x, y, w, 25);
    return b;
}

QLineEdit* MakeEdit(const QString& text, const char* name, QWidget* parent, int x, int y, int w) {
    auto* e = Named(new QLineEdit(text, parent), name);
    e->setGeometry(x, y, w, 21);
    return e;
}

void MakeLabel(const QString& text, QWidget* parent, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
}

// A magnifying glass over a card.
QIcon SearchIcon() {
    QPixmap pm(24, 24);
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

// A white cross on a red disc.
QIcon StopIcon() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 0, 0), 1));
    p.setBrush(QColor(215, 30, 30));
    p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(16, 16));
    p.drawLine(QPointF(16, 8), QPointF(8, 16));
    return QIcon(pm);
}

}  // namespace

// Hot tracking: the row under the mouse pointer is drawn highlighted.
class SettingsWindow::HotRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int hotRow = -1;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.row() == hotRow && !(option.state & QStyle::State_Selected)) {
            painter->fillRect(option.rect, option.palette.color(QPalette::Midlight));
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
};

QFont PhoneticFont(int pointSize) {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                   QStringLiteral("WenQuanYi Micro Hei")});
    f.setPointSize(pointSize);
    return f;
}

// ---- result list ------------------------------------------------------------

void SearchResultModel::Clear() {
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    endResetModel();
}

void SearchResultModel::Append(std::vector<SearchHit>& hits) {
    if (hits.empty()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(hits.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(hits.begin()),
                 std::make_move_iterator(hits.end()));
    endInsertRows();
    hits.clear();
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SearchResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const SearchHit& hit = Hit(index.row());
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case Number:
                    return QString::number(hit.number);
                case Word:
                    return Q(hit.word);
                case Yb:
                    return QString::fromStdString(PhoneticToIpa(hit.phonetic));
                case Comm:
                    return Q(hit.meaning);
                case Dict:
                    return Q(hit.book);
                default:
                    return {};
            }
        case Qt::FontRole:
            if (index.column() == Yb) return phoneticFont_;
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == Dict) return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Number:
            return QStringLiteral("序号");
        case Word:
            return QStringLiteral("单词");
        case Yb:
            return QStringLiteral("音标");
        case Comm:
            return QStringLiteral("注释");
        case Dict:
            return QStringLiteral("词库号");
        default:
            return {};
    }
}

// ---- the search's rows --------------------------------------------------------

// Collects the rows of one search and hands them to the list in batches (at
// every turn of the GUI and at the end), so that many hits cost one insert
// per batch. A search replaced by a newer one (started inside it) writes
// nothing more: its last line's row would land in the newer search's list.
class SettingsWindow::Sink : public SearchSink {
  public:
    Sink(SettingsWindow& window, unsigned generation) : window_(window), generation_(generation) {}

    void AddRow(const SearchHit& hit) override {
        if (Current()) pending_.push_back(hit);
    }
    void SetStatus(const std::string& gbkText) override {
        if (Current()) status_ = gbkText;
    }
    void Flush() {
        if (!Current()) {
            pending_.clear();
            status_.clear();
            return;
        }
        window_.model_->Append(pending_);
        if (!status_.empty()) {
            window_.panels_[1]->setText(Q(status_));
            status_.clear();
        }
    }

  private:
    bool Current() const { return generation_ == window_.generation_; }

    SettingsWindow& window_;
    unsigned generation_;
    std::vector<SearchHit> pending_;
    std::string status_;
};

// ---- the window ---------------------------------------------------------------

SettingsWindow::SettingsWindow(BarHost& bar)
    : QWidget(bar.BarWidget(), Qt::Tool | Qt::WindowStaysOnTopHint |
                                   Qt::MSWindowsFixedSizeDialogHint | CloseOnlyTitle()),
      bar_(bar),
      model_(new SearchResultModel(this)),
      bookmarks_(bar.BookmarkPath()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("CurrentSettingsWindow");
    setWindowTitle(QStringLiteral("设置"));
    setFixedSize(468, 337);

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    PageControl1->setGeometry(0, 0, 468, 318);
    PageControl1->setDocumentMode(true);
    auto* tabSheet1 = Named(new QWidget, "TabSheet1");
    auto* tabSheet2 = Named(new QWidget, "TabSheet2");
    auto* tabSheet3 = Named(new QWidget, "TabSheet3");
    PageControl1->addTab(tabSheet1, QStringLiteral("查找"));
    PageControl1->addTab(tabSheet2, QStringLiteral("系统设置"));
    PageControl1->addTab(tabSheet3, QStringLiteral("书签设置"));
    BuildSearchPage(tabSheet1);
    BuildSystemPage(tabSheet2);
    BuildBookmarkPage(tabSheet3);

    auto* sbar = Named(new QWidget(this), "sbar");
    sbar->setGeometry(0, 318, 468, 19);
    int x = 0;
    const int widths[4] = {120, 100, 120, 50};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(sbar);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(x, 0, widths[i], 19);
        panels_[i] = panel;
        x += widths[i];
    }

    connect(PageControl1, &QTabWidget::currentChanged, this, &SettingsWindow::PageChanged);
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::BuildSearchPage(QWidget* page) {
    auto* panel3 = Named(new QWidget(page), "Panel3");
    panel3->setGeometry(32, 0, 409, 38);

    ComboBox1 = Named(new QComboBox(panel3), "ComboBox1");
    ComboBox1->setGeometry(8, 8, 65, 22);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItem(Q(kModeExact));
    ComboBox1->addItem(Q(kModeFuzzy));
    ComboBox1->setCurrentIndex(0);
    // Mode words are picked or typed in Latin letters; no input method.
    ComboBox1->setAttribute(Qt::WA_InputMethodEnabled, false);
    ComboBox1->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);

    Edit1 = MakeEdit(QString(), "Edit1", panel3, 76, 8, 111);

    SpeedButton1 = Named(new QToolButton(panel3), "SpeedButton1");
    SpeedButton1->setGeometry(197, 2, 100, 33);
    SpeedButton1->setText(QStringLiteral("英汉互译"));
    SpeedButton1->setIcon(SearchIcon());
    SpeedButton1->setIconSize(QSize(24, 24));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setAutoRaise(true);

    SpeedButton2 = Named(new QToolButton(panel3), "SpeedButton2");
    SpeedButton2->setGeometry(304, 2, 97, 33);
    SpeedButton2->setText(QStringLiteral("停止搜索"));
    SpeedButton2->setIcon(StopIcon());
    SpeedButton2->setIconSize(QSize(24, 24));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton2->setAutoRaise(true);

    ListView1 = Named(new QTableView(page), "ListView1");
    ListView1->setGeometry(0, 40, 458, 176);
    ListView1->setModel(model_);
    ListView1->setShowGrid(true);
    ListView1->setMouseTracking(true);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setWordWrap(false);
    ListView1->verticalHeader()->hide();
    // Fixed row heights: a list of any length is laid out without measuring.
    ListView1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListView1->verticalHeader()->setDefaultSectionSize(18);
    ListView1->horizontalHeader()->setHighlightSections(false);
    const int widths[SearchResultModel::ColumnCount] = {52, 80, 80, 182, 60};
    for (int c = 0; c < SearchResultModel::ColumnCount; ++c) {
        ListView1->setColumnWidth(c, widths[c]);
    }
    hotRows_ = new HotRowDelegate(ListView1);
    ListView1->setItemDelegate(hotRows_);
    ListView1->viewport()->installEventFilter(this);

    MakeLabel(QStringLiteral("词:"), page, 0, 225);
    MakeLabel(QStringLiteral("音:"), page, 0, 245);
    MakeLabel(QStringLiteral("库:"), page, 0, 270);
    edtword = MakeEdit(QStringLiteral("单词"), "edtword", page, 25, 220, 136);
    edtyb = MakeEdit(QStringLiteral("音标"), "edtyb", page, 25, 242, 136);
    QFont ybFont = PhoneticFont(8);
    ybFont.setPixelSize(11);
    edtyb->setFont(ybFont);
    edtdict = MakeEdit(QStringLiteral("词库"), "edtdict", page, 25, 266, 221);
    edtcomm = Named(new QPlainTextEdit(QStringLiteral("词意"), page), "edtcomm");
    edtcomm->setGeometry(255, 219, 201, 67);
    Button1 = MakeButton(QStringLiteral("朗读"), "Button1", page, 175, 230, 66);

    connect(SpeedButton1, &QToolButton::clicked, this, &SettingsWindow::SpeedButton1Click);
    // Edit1KeyPress: Enter searches; the key still reaches the field.
    connect(Edit1, &QLineEdit::returnPressed, this, &SettingsWindow::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &SettingsWindow::SpeedButton2Click);
    connect(Button1, &QPushButton::clicked, this, &SettingsWindow::Button1Click);
}

void SettingsWindow::BuildSystemPage(QWidget* page) {
    GroupBox1 = Named(new QGroupBox(QStringLiteral("词库导入"), page), "GroupBox1");
    GroupBox1->setGeometry(0, 8, 305, 57);
    Edit2 = MakeEdit(QStringLiteral("原字库路径"), "Edit2", GroupBox1, 8, 24, 160);
    Button2 = MakeButton(QStringLiteral("浏览"), "Button2", GroupBox1, 174, 22, 58);
    Button3 = MakeButton(QStringLiteral("转存"), "Button3", GroupBox1, 238, 22, 58);

    GroupBox2 = Named(new QGroupBox(QStringLiteral("设置当前词库"), page), "GroupBox2");
    GroupBox2->setGeometry(0, 72, 305, 49);
    ComboBox2 = Named(new QComboBox(GroupBox2), "ComboBox2");
    ComboBox2->setGeometry(8, 20, 225, 22);
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    Button4 = MakeButton(QStringLiteral("重置"), "Button4", GroupBox2, 238, 18, 58);

    GroupBox3 = Named(new QGroupBox(QStringLiteral("重读次数设置"), page), "GroupBox3");
    GroupBox3->setGeometry(312, 8, 145, 57);
    Edit3 = MakeEdit(QString(), "Edit3", GroupBox3, 8, 24, 57);
    Button8 = MakeButton(QStringLiteral("设置"), "Button8", GroupBox3, 72, 22, 65);

    connect(Button2, &QPushButton::clicked, this, &SettingsWindow::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &SettingsWindow::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &SettingsWindow::Button4Click);
    connect(Button8, &QPushButton::clicked, this, &SettingsWindow::Button8Click);
}

void SettingsWindow::BuildBookmarkPage(QWidget* page) {
    ListBox2 = Named(new QListWidget(page), "ListBox2");
    ListBox2->setGeometry(16, 16, 297, 257);
    ListBox2->setSelectionMode(QAbstractItemView::SingleSelection);

    Button9 = MakeButton(QStringLiteral("编辑书签"), "Button9", page, 342, 48);
    Button5 = MakeButton(QStringLiteral("删除书签"), "Button5", page, 342, 96);
    Button6 = MakeButton(QStringLiteral("打开书签"), "Button6", page, 342, 160);
    Button7 = MakeButton(QStringLiteral("关闭"), "Button7", page, 342, 216);

    GroupBox4 = Named(new QGroupBox(QStringLiteral("编辑书签"), page), "GroupBox4");
    GroupBox4->setGeometry(56, 89, 361, 113);
    GroupBox4->setAutoFillBackground(true);
    MakeLabel(QStringLiteral("字典："), GroupBox4, 12, 26);
    EditdictDB = MakeEdit(QString(), "EditdictDB", GroupBox4, 76, 22, 273);
    MakeLabel(QStringLiteral("开始位置："), GroupBox4, 12, 56);
    EditRSrangStar = MakeEdit(QString(), "EditRSrangStar", GroupBox4, 76, 52, 89);
    MakeLabel(QStringLiteral("结束位置："), GroupBox4, 194, 56);
    EditRSrangEnd = MakeEdit(QString(), "EditRSrangEnd", GroupBox4, 260, 52, 89);
    Button10 = MakeButton(QStringLiteral("确定"), "Button10", GroupBox4, 96, 82);
    Button11 = MakeButton(QStringLiteral("关闭"), "Button11", GroupBox4, 192, 82);
    GroupBox4->raise();
    GroupBox4->hide();

    connect(Button9, &QPushButton::clicked, this, &SettingsWindow::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &SettingsWindow::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &SettingsWindow::Button11Click);
    connect(Button5, &QPushButton::clicked, this, &SettingsWindow::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &SettingsWindow::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &QWidget::close);
}

void SettingsWindow::FormShow() {
    PlaceBelowBar();
    PageControl1->setCurrentIndex(0);
}

void SettingsWindow::PlaceBelowBar() { move(BelowBar(bar_)); }

void SettingsWindow::ShowPage(int page, bool searchOnly) {
    PageControl1->setCurrentIndex(page);
    if (searchOnly) {
        PageControl1->setTabVisible(1, false);
        PageControl1->setTabVisible(2, false);
    }
}

void SettingsWindow::PageChanged(int index) {
    if (index == 1) TabSheet2Show();
    if (index == 2) TabSheet3Show();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // FormClose: a running search is stopped; the window itself goes only
    // after every search started from it has returned (see SpeedButton1Click).
    if (searching_ > 0) {
        closePending_ = true;
        if (WordStore* store = bar_.Store()) store->StopSearch();
    }
    event->accept();
    emit Closed();
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1->viewport()) {
        int hot = hotRows_->hotRow;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                // As in a report list, a click beside the rows selects none.
                if (!ListView1->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint())
                         .isValid()) {
                    ListView1->clearSelection();
                }
                break;
            case QEvent::MouseButtonRelease:
                ListView1Click();
                break;
            case QEvent::MouseMove:
                hot = ListView1->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
                break;
            case QEvent::Leave:
                hot = -1;
                break;
            default:
                break;
        }
        if (hot != hotRows_->hotRow) {
            hotRows_->hotRow = hot;
            ListView1->viewport()->update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- search page ----------------------------------------------------------------

void SettingsWindow::FlushRows() {
    if (sink_ != nullptr) sink_->Flush();
}

void SettingsWindow::SpeedButton1Click() {
    const std::optional<SearchRequest> request =
        DecideSearch(Gbk(Edit1->text()), Gbk(ComboBox1->currentText()));
    if (!request) return;
    ++generation_;  // a search running below this one writes no more rows
    model_->Clear();
    panels_[1]->setText(Q(HitCountText(0)));
    panels_[0]->setText(Q(ResultTitleText()));
    if (request->showFuzzy) ComboBox1->setEditText(Q(kModeFuzzy));

    if (WordStore* store = bar_.Store()) {
        Sink sink(*this, generation_);
        Sink* const outer = sink_;
        sink_ = &sink;
        ++searching_;
        // Closing during the search must not free the list it writes to.
        setAttribute(Qt::WA_DeleteOnClose, false);
        const auto unwind = qScopeGuard([&] {
            sink.Flush();
            sink_ = outer;
            if (--searching_ == 0) {
                if (closePending_) {
                    deleteLater();
                } else {
                    setAttribute(Qt::WA_DeleteOnClose, true);
                }
            }
        });
        store->SetPump(
            [self = QPointer<SettingsWindow>(this)] {
                if (self) self->FlushRows();
                QCoreApplication::processEvents();
            },
            10);
        store->SearchBooks(request->text, request->exact, sink);
    }
    Edit1->selectAll();
}

void SettingsWindow::SpeedButton2Click() {
    if (WordStore* store = bar_.Store()) store->StopSearch();
}

void SettingsWindow::ListView1Click() {
    if (model_->rowCount() == 0) return;
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    const SearchHit& hit = model_->Hit(rows.first().row());
    edtword->setText(Q(hit.word));
    edtyb->setText(QString::fromStdString(PhoneticToIpa(hit.phonetic)));
    edtcomm->setPlainText(Q(hit.meaning));
    edtdict->setText(Q(hit.book));
}

void SettingsWindow::Button1Click() {
    SpeechClient* speech = bar_.Speech();
    if (speech == nullptr || speech->Server() == nullptr) return;
    if (speech->Server()->IsSpeaking()) return;
    speech->Say(Gbk(edtword->text()));
}

// ---- system page ------------------------------------------------------------------

void SettingsWindow::TabSheet2Show() {
    FillBookCombo(ComboBox2, bar_);
    Edit3->setText(QString::fromStdString(IntToStr(bar_.State().repeatCount)));
}

void SettingsWindow::Button4Click() {
    const QString text = ComboBox2->currentText();
    ConfirmBookChoice(bar_, BookComboText(ComboBox2));
    const QString message = QStringLiteral("当前字库被设置为\"") + text + QStringLiteral("\"");
    MessageBox::Show(this, message.toStdString(), "提示", MsgIcon::Information);
}

void SettingsWindow::Button8Click() {
    // A text that is no integer throws ConvertError; ReplayCount keeps its value.
    bar_.State().repeatCount = StrToInt(Gbk(Edit3->text()));
}

void SettingsWindow::Button2Click() { BrowseWordList(this, Edit2); }

void SettingsWindow::Button3Click() { ConvertFromField(this, Edit2); }

// ---- bookmark page ------------------------------------------------------------------

int SettingsWindow::SelectedBookmark() const {
    const QList<QListWidgetItem*> items = ListBox2->selectedItems();
    return items.isEmpty() ? -1 : ListBox2->row(items.first());
}

void SettingsWindow::RefreshBookmarks(int select) {
    ListBox2->clear();
    for (const std::string& line : bookmarks_.Lines()) ListBox2->addItem(Q(line));
    if (select >= 0 && select < ListBox2->count()) ListBox2->setCurrentRow(select);
}

void SettingsWindow::SetEditing(bool editing) {
    ListBox2->setEnabled(!editing);
    Button9->setEnabled(!editing);
    // Under the group and out of reach while editing; disabled as well.
    Button5->setEnabled(!editing);
    Button6->setEnabled(!editing);
    GroupBox4->setVisible(editing);
    if (!editing) editIndex_ = -1;
}

void SettingsWindow::TabSheet3Show() {
    // The list is made afresh: an edit begun on the old list is dropped.
    SetEditing(false);
    bookmarks_.Load();
    RefreshBookmarks(-1);
}

void SettingsWindow::Button9Click() {
    const int index = SelectedBookmark();
    if (index < 0) return;
    editFields_ = bookmarks_.Fields(index);
    EditdictDB->setText(Q(editFields_.name));
    EditRSrangStar->setText(Q(editFields_.start));
    EditRSrangEnd->setText(Q(editFields_.end));
    SetEditing(true);
    editIndex_ = index;
}

void SettingsWindow::Button10Click() {
    const int index = editIndex_;
    if (!bookmarks_.Replace(index, FieldBytes(EditdictDB, editFields_.name),
                            FieldBytes(EditRSrangStar, editFields_.start),
                            FieldBytes(EditRSrangEnd, editFields_.end))) {
        return;
    }
    RefreshBookmarks(index);
    Button11Click();
    bookmarks_.Save();
    RefreshBookmarks(index);
    bar_.LoadBookmarks();
}

void SettingsWindow::Button11Click() { SetEditing(false); }

void SettingsWindow::Button5Click() {
    const int index = SelectedBookmark();
    if (index < 0) return;
    bookmarks_.Remove(index);
    RefreshBookmarks(-1);
    bookmarks_.Save();
    RefreshBookmarks(-1);
    bar_.LoadBookmarks();
}

void SettingsWindow::Button6Click() {
    const int index = SelectedBookmark();
    if (index < 0) return;
    OpenBookmarkLine(bar_, bookmarks_.Lines()[static_cast<std::size_t>(index)]);
}

}  // namespace wl
