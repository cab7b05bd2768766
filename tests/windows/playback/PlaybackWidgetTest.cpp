// The playback windows on the offscreen platform: single instances, placing
// below the bar, the strip's handler order on a real slider, the play list
// of a large book and its rows drawn whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "player/KnownWords.h"
#include "player/Player.h"
#include "support/FakeBarWindow.h"
#include "support/TempDir.h"
#include "windows/AdjustmentStrip.h"
#include "windows/BookChooserWindow.h"
#include "windows/PlayListWindow.h"
#include "windows/ToolWindows.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

// Each test gets a fake bar window and a ToolWindows bound to it. tools is declared after bar, so
// it is built with the bar in place and destroyed before it.
class PlaybackWindows : public ::testing::Test {
  protected:
    // Every tool window is closed and deferred deletions are then flushed, so the windows are
    // removed while the bar they belong to still exists.
    ~PlaybackWindows() override {
        tools.CloseAll();
        DeleteClosed();
    }
    // Closed windows are deleted through posted DeferredDelete events. Sending those events now
    // makes the deletion happen at once, so a test can then see the tool's pointer return null.
    static void DeleteClosed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // This is where windows open for the fake bar's starting place. Other tests show the rule:
    // with the bar moved to (300, 200), a window goes to (300, 230), the same x and 30 pixels
    // lower.
    QPoint BelowTheBar() const { return {120, 70}; }

    test::FakeBarWindow bar;
    ToolWindows tools{bar};
};

// ---- book chooser -----------------------------------------------------------

class BookChooserWithTwoBooks : public PlaybackWindows {
  protected:
    // Two empty book files make the store list at least two names. The data path and store are
    // pointed at the temporary folder before any window opens.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"cet4", "gre"}) {
            QFile f(dir.path() + "/" + name + ".dst");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        bar.dataPath = dir.path().toStdString();
        bar.store = std::make_unique<WordStore>(bar.dataPath);
    }
    QTemporaryDir dir;
};

// Opening a second time returns the same dialog, and the bar window has exactly one chooser child,
// so the chooser is a single instance parented to the bar.
TEST_F(BookChooserWithTwoBooks, OneDialogBelowTheBarWithTheCurrentBookSelected) {
    bar.state.bookName = "gre";
    tools.OpenBookChooser();
    BookChooserWindow* dialog = tools.BookChooser();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("选择词库"));
    EXPECT_EQ(dialog->parentWidget(), &bar.window);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog->pos(), BelowTheBar());
    EXPECT_GE(dialog->BookCombo()->count(), 2);
    EXPECT_EQ(dialog->BookCombo()->currentText(), QStringLiteral("gre"));

    tools.OpenBookChooser();
    EXPECT_EQ(tools.BookChooser(), dialog);
    EXPECT_EQ(bar.window.findChildren<BookChooserWindow*>().size(), 1);
}

// The book name differs from "gre" only in case, so the byte-equal match selects nothing: index -1
// and an empty edit text, though the list is still filled.
TEST_F(BookChooserWithTwoBooks, NoMatchSelectsNothing) {
    bar.state.bookName = "GRE";
    tools.OpenBookChooser();
    QComboBox* combo = tools.BookChooser()->BookCombo();
    EXPECT_GE(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(combo->currentText().isEmpty());
}

// The typed text has spaces around it. OK trims it, turns it into GBK bytes that match the written
// file name, opens that book, makes it current and plays. The loaded word "go" shows the file was
// read.
TEST_F(BookChooserWithTwoBooks, ConfirmOpensTheTypedBookAndCloses) {
    // A third book: its file name holds the name's GBK bytes.
    test::WriteBytes(bar.dataPath + "/\xB4\xCA\xBB\xE3.dst", "go[]x\r\n");
    tools.OpenBookChooser();
    tools.BookChooser()->BookCombo()->setEditText(QStringLiteral("  词汇 "));
    tools.BookChooser()->OkButton()->click();
    EXPECT_EQ(bar.State().words, std::vector<std::string>{"go"});  // the book was opened
    EXPECT_EQ(bar.State().bookName, "\xB4\xCA\xBB\xE3");
    EXPECT_TRUE(bar.Model().Playing());
    // The dialog closes on OK, but the tool reports no chooser only after the deferred deletion
    // has run.
    DeleteClosed();
    EXPECT_EQ(tools.BookChooser(), nullptr);
}

// RefreshBooks adds a newly written file's name to the open chooser at once. The selected "gre"
// stays the current text, and its index still points at it in the refilled list.
TEST_F(BookChooserWithTwoBooks, ABookConvertedMeanwhileIsListedAtOnceTheChoiceKept) {
    bar.state.bookName = "gre";
    tools.OpenBookChooser();
    QComboBox* combo = tools.BookChooser()->BookCombo();
    const int before = combo->count();
    test::WriteBytes(bar.dataPath + "/zz.dst", "go[]x\r\n");
    bar.Model().RefreshBooks();  // what the converter does after writing
    EXPECT_EQ(combo->count(), before + 1);
    EXPECT_GE(combo->findText(QStringLiteral("zz")), 0);
    EXPECT_EQ(combo->currentText(), QStringLiteral("gre"));
    EXPECT_EQ(combo->currentIndex(), combo->findText(QStringLiteral("gre")));

    // A partly typed text that names no book is also kept across a refill.
    combo->setEditText(QStringLiteral("z"));
    test::WriteBytes(bar.dataPath + "/zzz.dst", "go[]x\r\n");
    bar.Model().RefreshBooks();
    EXPECT_EQ(combo->count(), before + 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("z"));
}

// ---- adjustment strip -------------------------------------------------------

TEST_F(PlaybackWindows, StripRunsTheHandlerForRangeThenPosition) {
    // The clock log is cleared after setting 3000, so only the strip's writes remain: 1500 from
    // the range clamp, then 3000 from the position.
    bar.Model().SetInterval(3000);
    bar.clock.intervals.clear();
    tools.OpenAdjustmentStrip(AdjustmentMode::PlayInterval);
    AdjustmentStrip* strip = tools.Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(bar.clock.intervals, (std::vector<std::uint32_t>{1500, 3000}));
    EXPECT_EQ(strip->NameLabel()->text(), QStringLiteral("播放间隔:"));
    EXPECT_EQ(strip->ValueLabel()->text(), QStringLiteral("3秒"));
    EXPECT_EQ(strip->Slider()->minimum(), 1500);
    EXPECT_EQ(strip->Slider()->maximum(), 10000);
    EXPECT_EQ(strip->Slider()->value(), 3000);
    EXPECT_EQ(strip->size(), QSize(356, 33));

    // setValue emits valueChanged just as a drag does, so the handler writes the new interval to
    // the model and the clock and rounds the text to 4.32.
    strip->Slider()->setValue(4321);  // as a user's move does
    EXPECT_EQ(bar.Model().Interval(), 4321u);
    EXPECT_EQ(bar.clock.intervals.back(), 4321u);
    EXPECT_EQ(strip->ValueLabel()->text(), QStringLiteral("4.32秒"));
}

// Opacity 100 is where a new strip's slider already stands, so no handler runs and the raw opening
// text stays until the first move.
TEST_F(PlaybackWindows, StripAtTheInitialPositionShowsTheOpeningText) {
    bar.Model().SetOpacity(100);
    tools.OpenAdjustmentStrip(AdjustmentMode::Opacity);
    EXPECT_EQ(tools.Strip()->ValueLabel()->text(), QStringLiteral("100"));
    tools.Strip()->Slider()->setValue(101);
    EXPECT_EQ(tools.Strip()->ValueLabel()->text(), QStringLiteral("0.65%"));
    EXPECT_EQ(bar.Model().Opacity(), 101);
}

// Reopening in another mode reuses the strip and leaves it where it was, even though the bar has
// moved; only FollowBar places it under the bar again.
TEST_F(PlaybackWindows, StripOpensBelowTheBarAndStaysWhenRetargeted) {
    tools.OpenAdjustmentStrip(AdjustmentMode::Opacity);
    AdjustmentStrip* strip = tools.Strip();
    EXPECT_EQ(strip->pos(), BelowTheBar());
    EXPECT_TRUE(strip->isVisible());

    bar.window.move(300, 200);
    tools.OpenAdjustmentStrip(AdjustmentMode::PlayInterval);
    EXPECT_EQ(tools.Strip(), strip);
    EXPECT_EQ(strip->pos(), BelowTheBar());
    tools.FollowBar();
    EXPECT_EQ(strip->pos(), QPoint(300, 230));

    // A right click on the strip opens the bar's command menu.
    int menus = 0;
    // With a custom context menu policy, the bar emits customContextMenuRequested instead of
    // showing a menu, and the connection counts each request.
    bar.window.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&bar.window, &QWidget::customContextMenuRequested, [&] { ++menus; });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(3, 3),
                            strip->mapToGlobal(QPoint(70, 12)));
    // The event is sent to the slider inside the strip, and the count shows it reaches the bar
    // exactly once.
    QCoreApplication::sendEvent(strip->Slider(), &click);
    EXPECT_EQ(menus, 1);

    // Closing deletes the strip, so the next Open builds a new one that starts from the initial
    // state rather than from the last mode.
    strip->CloseButton()->click();
    DeleteClosed();
    EXPECT_EQ(tools.Strip(), nullptr);
    tools.OpenAdjustmentStrip(AdjustmentMode::Opacity);  // a fresh strip from the initial state
    EXPECT_EQ(tools.Strip()->ValueLabel()->text(),
              QStringLiteral("100%"));  // 100 -> 255
}

// Without a speech engine, the SpeechRate mode shows a box and makes no strip. When an opacity
// strip is already open, that strip is left as it was, at 200.
TEST_F(PlaybackWindows, SpeechRateWithoutSpeechOnlyShowsAMessage) {
    const auto& boxes = bar.dialogs.boxes;
    tools.OpenAdjustmentStrip(AdjustmentMode::SpeechRate);
    EXPECT_EQ(tools.Strip(), nullptr);

    bar.Model().SetOpacity(200);
    tools.OpenAdjustmentStrip(AdjustmentMode::Opacity);
    tools.OpenAdjustmentStrip(AdjustmentMode::SpeechRate);
    // There is one box for each of the two SpeechRate attempts, each owned by the bar window.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "语音引擎不存在，无法设置！");
    EXPECT_EQ(boxes[0].caption, "提示");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(boxes[0].owner, &bar.window);
    EXPECT_EQ(tools.Strip()->NameLabel()->text(), QStringLiteral("透明度:"));
    EXPECT_EQ(tools.Strip()->Slider()->value(), 200);
}

// With speech enabled, the slider moves the speech object's own rate, not only a stored value.
TEST_F(PlaybackWindows, SpeechRateMovesTheServerRate) {
    ASSERT_TRUE(bar.EnableSpeech());
    bar.Model().SetSpeechRate(150);
    tools.OpenAdjustmentStrip(AdjustmentMode::SpeechRate);
    EXPECT_EQ(tools.Strip()->Slider()->value(), 150);
    EXPECT_EQ(tools.Strip()->ValueLabel()->text(), QStringLiteral("70.59%"));
    tools.Strip()->Slider()->setValue(200);
    EXPECT_EQ(bar.Model().Speech()->Rate(), 200);
}

// The empty book's range disables the slider and nothing is written, so index 5 survives.
TEST_F(PlaybackWindows, ProgressOfAnEmptyBookDisablesTheSlider) {
    bar.state.wordTotal = 0;
    bar.state.wordIndex = 5;
    tools.OpenAdjustmentStrip(AdjustmentMode::Progress);
    EXPECT_FALSE(tools.Strip()->Slider()->isEnabled());
    EXPECT_EQ(bar.State().wordIndex, 5);
    EXPECT_EQ(tools.Strip()->ValueLabel()->text(), QStringLiteral("0/0个"));
}

// ---- play list ----------------------------------------------------------------

TEST_F(PlaybackWindows, PlayListOfALargeBookIsAModelNotWidgets) {
    // 100000 words would show up in the child count if each row were a widget; instead the model
    // holds every line while fewer than 30 widgets exist.
    constexpr int kWords = 100000;
    for (int i = 0; i < kWords; ++i) {
        bar.state.words.push_back("w" + std::to_string(i));
        bar.state.meanings.push_back("\xB4\xCA");  // 词
    }
    bar.state.bookName = "big";
    tools.OpenPlayList();
    PlayListWindow* list = tools.PlayList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("播放列表---big"));
    EXPECT_EQ(list->pos(), BelowTheBar());
    EXPECT_EQ(list->Model()->rowCount(), kWords);
    // The last row is numbered from 1, and its meaning's GBK bytes are decoded for display.
    EXPECT_EQ(list->Model()->index(kWords - 1).data().toString(),
              QStringLiteral("100000: w99999  词"));
    EXPECT_TRUE(list->ListView()->uniformItemSizes());
    EXPECT_LT(list->findChildren<QWidget*>().size(), 30);
    // Lines 14 pixels apart in the 14-pixel font (its own line height is more).
    list->ListView()->doItemsLayout();
    for (int row = 0; row < 3; ++row) {
        const QRect line = list->ListView()->visualRect(list->Model()->index(row));
        EXPECT_EQ(line.height(), 14) << row;
        EXPECT_EQ(line.top(),
                  list->ListView()->visualRect(list->Model()->index(0)).top() + 14 * row)
            << row;
    }

    // Jump: line 1 makes the first word the next one shown.
    list->JumpButton()->click();  // nothing selected: nothing happens
    // With no current row, the click leaves the index at 0.
    EXPECT_EQ(bar.State().wordIndex, 0);
    list->ListView()->setCurrentIndex(list->Model()->index(0));
    list->JumpButton()->click();
    EXPECT_EQ(bar.State().wordIndex, -1);
    list->ListView()->setCurrentIndex(list->Model()->index(41));
    list->JumpButton()->click();
    EXPECT_EQ(bar.State().wordIndex, 40);
}

// A temporary folder holds the known-word file. The word "a" stands on two lines, so a single mark
// must show on both.
TEST_F(PlaybackWindows, PlayListShowsKnownWordsAndUnmarksThem) {
    test::TempDir data;
    data.Write("two.dst", "x[]9\r\n");
    bar.dataPath = data.Path();
    bar.store = std::make_unique<WordStore>(data.Path());
    BarState& s = bar.state;
    s.dataPath = data.Path();
    s.words = {"a", "b", "a", "c"};
    s.meanings = {"1", "2", "3", "4"};
    s.bookName = "one";
    LoadKnownWords(s, "one");
    // Marking the word before the list opens makes both of its lines end in the mark.
    ASSERT_TRUE(bar.Model().SetWordKnown("a", true));
    tools.OpenPlayList();
    PlayListWindow* list = tools.PlayList();
    auto rowText = [list](int row) { return list->Model()->index(row).data().toString(); };
    EXPECT_EQ(rowText(0), QStringLiteral("1: a  1  √"));
    EXPECT_EQ(rowText(1), QStringLiteral("2: b  2"));
    EXPECT_EQ(rowText(2), QStringLiteral("3: a  3  √"));

    // Unmarking one line unmarks the word wherever it stands.
    list->ListView()->setCurrentIndex(list->Model()->index(2));
    // Unmarking row 2 also clears row 0's mark, empties the book's known file and leaves all four
    // lines unknown.
    list->SetSelectedWordKnown(false);
    EXPECT_EQ(rowText(0), QStringLiteral("1: a  1"));
    EXPECT_EQ(data.Read("known/one.known"), "");
    EXPECT_EQ(bar.State().unknownLeft, 4);
    list->ListView()->setCurrentIndex(list->Model()->index(3));
    list->SetSelectedWordKnown(true);
    EXPECT_EQ(rowText(3), QStringLiteral("4: c  4  √"));
    // Marking "c" writes the file with just that word followed by CRLF.
    EXPECT_EQ(data.Read("known/one.known"), "c\r\n");

    // The bar has moved on to another book: the list's lines are not its
    // words, so no mark changes.
    bar.Model().OpenBook("two");
    ASSERT_EQ(bar.State().knownBook, "two");
    list->SetSelectedWordKnown(false);
    EXPECT_EQ(data.Read("known/one.known"), "c\r\n");
    EXPECT_FALSE(std::filesystem::exists(data.File("known/two.known")));
}

// The list starts in bookmark range mode over words 2..3, so it holds two lines numbered from 2.
TEST_F(PlaybackWindows, PlayListReopenKeepsItsLinesUnderTheNewCaption) {
    test::TempDir data;
    data.Write("two.dst", "x[]9\r\n");
    bar.dataPath = data.Path();
    bar.store = std::make_unique<WordStore>(data.Path());
    bar.state.words = {"a", "b", "c"};
    bar.state.meanings = {"1", "2", "3"};
    bar.state.bookName = "one";
    bar.state.rangeStart = 2;
    bar.state.rangeEnd = 3;
    ASSERT_TRUE(bar.Model().Switch(PlayerSwitch::BookmarkRange));
    tools.OpenPlayList();
    PlayListWindow* list = tools.PlayList();
    ASSERT_EQ(list->Model()->rowCount(), 2);
    EXPECT_EQ(list->Model()->index(0).data().toString(), QStringLiteral("2: b  2"));

    // Choosing another book leaves an open list's lines untouched. Reopening only updates the
    // caption and moves the list 30 pixels below the moved bar.
    bar.Model().ChooseBook("two");
    ASSERT_EQ(bar.State().words, std::vector<std::string>{"x"});
    bar.window.move(10, 500);
    tools.OpenPlayList();
    EXPECT_EQ(tools.PlayList(), list);
    EXPECT_EQ(list->Model()->rowCount(), 2);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("播放列表---two"));
    EXPECT_EQ(list->pos(), QPoint(10, 530));

    list->CloseButton()->click();
    DeleteClosed();
    EXPECT_EQ(tools.PlayList(), nullptr);
    tools.OpenPlayList();  // range 2..3 beyond the new book's one word
    // A list built after closing uses the new one-word book with the old range 2..3; a start
    // beyond the book gives no rows.
    EXPECT_EQ(tools.PlayList()->Model()->rowCount(), 0);
    tools.PlayList()->close();
    DeleteClosed();
    // With the range switched off, the whole book is listed again.
    bar.Model().SetSwitch(PlayerSwitch::BookmarkRange, false);
    tools.OpenPlayList();
    ASSERT_EQ(tools.PlayList()->Model()->rowCount(), 1);
    EXPECT_EQ(tools.PlayList()->Model()->index(0).data().toString(), QStringLiteral("1: x  9"));
}

// Two resizes 100 pixels apart show the list view growing by the same amount and both buttons
// moving down with the bottom edge.
TEST_F(PlaybackWindows, PlayListResizeFollowsTheOuterSize) {
    tools.OpenPlayList();
    PlayListWindow* list = tools.PlayList();
    list->resize(355, 417);
    const QSize listSize = list->ListView()->size();
    const int buttonTop = list->JumpButton()->y();
    list->resize(455, 517);
    EXPECT_EQ(list->ListView()->size(), listSize + QSize(100, 100));
    EXPECT_EQ(list->JumpButton()->y(), buttonTop + 100);
    EXPECT_EQ(list->CloseButton()->y(), buttonTop + 100);
    // The list and the buttons follow the outer size, frame included.
    const QSize outer = list->frameGeometry().size();
    // The list view is 25 pixels narrower and 80 pixels shorter than the frame, while the buttons
    // keep fixed x positions of 72 and 192.
    EXPECT_EQ(list->ListView()->size(), outer - QSize(25, 80));
    EXPECT_EQ(list->JumpButton()->y(), outer.height() - 58);
    EXPECT_EQ(list->JumpButton()->x(), 72);
    EXPECT_EQ(list->CloseButton()->x(), 192);
}

// ---- play list rows: what a row draws, not cut ------------------------------

// Pixels of a row image darker than near-white.
int Ink(const QImage& image, int fromX = 0) {
    // Counts pixels whose gray value is below 200, from column fromX to the right edge, as a
    // measure of how much ink a row drew.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) ++ink;
    return ink;
}

// A row of the list as a list view hands it to its delegate: wider than
// the list (a view makes every row as wide as its widest), height pixels
// (device independent), black text.
QStyleOptionViewItem RowStyle(const PlayListWindow& list, int width, int height) {
    // The option is built by hand the way a list view builds it, so the delegate can be called
    // directly without painting the view.
    QListView* view = list.ListView();
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.font = view->font();
    option.fontMetrics = QFontMetrics(option.font);
    // The row is 300 pixels wider than the viewport, as a view makes it; the delegate must still
    // fit the text into the list's visible width.
    option.rect = QRect(0, 0, width + 300, height);
    option.state = QStyle::State_Enabled;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;  // as a list view asks
    option.palette.setColor(QPalette::Text, Qt::black);
    return option;
}

// Row row of the list drawn by its delegate, black on white, into a rect
// of height pixels at pixel ratio ratio; the image is extra pixels wider
// than the row.
QImage DrawRow(const PlayListWindow& list, int row, int height, qreal ratio, int extra = 0) {
    // The image is allocated in device pixels (size times ratio) and tagged with the ratio, so the
    // painter draws in logical pixels at that scale.
    const int width = list.ListView()->viewport()->width();
    QImage image(QSize(width + extra, height) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    list.ListView()->itemDelegate()->paint(&painter, RowStyle(list, width, height),
                                           list.Model()->index(row));
    return image;
}

// The same test runs again with QT_SCALE_FACTOR=2 (ctest
// playback_play_list_rows_at_200_percent); each run also draws at twice
// the pixel ratio.
TEST_F(PlaybackWindows, PlayListRowsShowEveryGlyphWholeAndTheKnownMark) {
    // Words and meanings full of ascenders and descenders, an overlong fourth meaning and two
    // known words cover a clipped glyph, an elided line and a mark.
    test::TempDir data;
    BarState& s = bar.state;
    s.dataPath = data.Path();
    s.bookName = "one";
    s.words = {"abeyance", "gypsy", "jolly", "quay"};
    s.meanings = {"n. \xD6\xD0\xD6\xB9 adj. yg",  // n. 中止 adj. yg
                  "n. gjpqy", "adj. \xBF\xEC\xBB\xEE\xB5\xC4", "n. x"};
    std::string overlong = "adj. ";
    for (int i = 0; i < 30; ++i) overlong += "\xB3\xA4\xB5\xC4";  // 长的
    s.meanings[3] = overlong;
    bar.dataPath = data.Path();
    LoadKnownWords(s, "one");
    ASSERT_TRUE(bar.Model().SetWordKnown("quay", true));
    ASSERT_TRUE(bar.Model().SetWordKnown("gypsy", true));
    tools.OpenPlayList();
    PlayListWindow* list = tools.PlayList();
    ASSERT_NE(list, nullptr);

    const QFontMetrics metrics(list->ListView()->font());
    // The font's ascent plus descent must fit the line height so that no glyph can be clipped,
    // while the pixel size stays at 9 or more.
    EXPECT_LE(metrics.ascent() + metrics.descent(), kPlayListLineHeight)
        << list->ListView()->font().pixelSize();
    EXPECT_GE(list->ListView()->font().pixelSize(), 9);  // still readable

    for (const qreal ratio : {1.0, 2.0}) {
        for (int row = 0; row < 4; ++row) {
            // Drawn in a line 14 pixels high and in one of 40 (the text
            // centred 13 pixels lower): the same ink, so nothing was cut.
            const QImage line = DrawRow(*list, row, kPlayListLineHeight, ratio);
            const QImage tall = DrawRow(*list, row, 40, ratio);
            EXPECT_GT(Ink(line), 0) << row;
            // Equal ink in the tight row and the tall row means the tight row lost no part of any
            // glyph.
            EXPECT_EQ(Ink(line), Ink(tall)) << "row " << row << " at " << ratio;
        }
        // The overlong known line ends in its mark, inside the list's width:
        // ink in its last 20 pixels, none beyond.
        const int width = list->ListView()->viewport()->width();
        const QImage last = DrawRow(*list, 3, kPlayListLineHeight, ratio, 40);
        // Nothing is drawn past the viewport width even though the row and the image are wider,
        // and something is drawn in the row's last 20 pixels, where the mark ends.
        EXPECT_EQ(Ink(last, static_cast<int>(width * ratio)), 0) << ratio;
        EXPECT_GT(Ink(last, static_cast<int>((width - 20) * ratio)), 0) << ratio;
    }
    const QString line = list->Model()->index(3).data().toString();
    const auto* delegate = static_cast<PlayListDelegate*>(list->ListView()->itemDelegate());
    const int width = list->ListView()->viewport()->width();
    // RowOption gives the text the delegate will draw. The overlong line comes out with U+2026 in
    // it, still ends in the mark, and is narrower than the viewport.
    const QString drawn =
        delegate->RowOption(RowStyle(*list, width, kPlayListLineHeight), list->Model()->index(3))
            .text;
    EXPECT_TRUE(drawn.endsWith(QStringLiteral("  √"))) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(QChar(0x2026))) << drawn.toStdString();
    EXPECT_LT(metrics.horizontalAdvance(drawn), width);
    // FitPlayListRow takes the metrics, the full line, whether the word is known and a width. A
    // known line keeps its mark after eliding, a line that already fits is returned as is, and an
    // unknown line gets no mark.
    const QString shown = FitPlayListRow(metrics, line, true, 200);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("  √"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shown), 200);
    EXPECT_EQ(FitPlayListRow(metrics, QStringLiteral("2: gypsy  n. gjpqy  √"), true, 1000),
              QStringLiteral("2: gypsy  n. gjpqy  √"));
    // chopped(3) drops the two spaces and the mark, giving the same line unmarked.
    const QString unknown = FitPlayListRow(metrics, line.chopped(3), false, 200);
    EXPECT_FALSE(unknown.endsWith(QStringLiteral("√")));
    EXPECT_LE(metrics.horizontalAdvance(unknown), 200);
    // The tooltip carries the whole line, so the elided text can still be read in full.
    EXPECT_EQ(list->Model()->index(3).data(Qt::ToolTipRole).toString(), line);
}

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
    // Listing the tests at build time needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable is read when QApplication is built, so it must be set first, and the
    // application must exist before any test makes a widget.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
