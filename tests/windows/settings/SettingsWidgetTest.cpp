// The settings window and the conversion dialog on the offscreen platform:
// opening and ignoring, the search page on real word book files (also a
// large generated set, stopped, closed and searched again while searching),
// the system page, the bookmark page with a line added meanwhile, and
// "转存" with a cancelled and an unwritable output.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "base/TempDir.h"
#include "speech/SpeechClient.h"
#include "windows/BarHost.h"
#include "windows/ConverterWindow.h"
#include "windows/MessageBox.h"
#include "windows/SettingsWindow.h"
#include "windows/SettingsWindows.h"
#include "windows/ToolWindows.h"
#include "wordbook/Bookmark.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

// Voice server fake for the speech client. It appends each spoken text to a vector the caller owns
// and reports speaking from a flag the caller owns. Both are held by reference, so a test can flip
// the flag between clicks and the fake sees it at once; both must outlive the fake, as TestBar's
// members do.
class RecordingVoice : public VoiceServer {
  public:
    explicit RecordingVoice(std::vector<std::string>& spoken, const bool& speaking)
        : spoken_(spoken), speaking_(speaking) {}
    void Register(const std::string&, const std::string&) override {}
    // Only the text is kept; the second argument is ignored.
    void Speak(const std::string& text, std::int32_t) override { spoken_.push_back(text); }
    void AudioPause() override {}
    void AudioResume() override {}
    std::int32_t Speed() const override { return 0; }
    void SetSpeed(std::int32_t) override {}
    void SetEnabled(std::int32_t) override {}
    // Reads the referenced flag on every call, never a copy.
    bool IsSpeaking() const override { return speaking_; }

  private:
    std::vector<std::string>& spoken_;
    const bool& speaking_;
};

// Drops every message, so the speech client raises no boxes in tests.
class NullNotifier : public Notifier {
  public:
    void Message(std::string_view, std::string_view, MsgIcon) override {}
};

// The bar: a plain window with the state the settings windows use.
class TestBar : public BarHost {
  public:
    // A frameless bar at (120, 40), 400 by 30. The settings and conversion windows are expected at
    // (120, 70), its bottom-left corner: 40 + 30 = 70.
    TestBar() {
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(120, 40, 400, 30);
        window.show();
    }
    QWidget* BarWidget() override { return &window; }
    BarState& State() override { return state; }
    WordStore* Store() override { return store.get(); }
    SpeechClient* Speech() override { return speech.get(); }
    // Only records the name; no words are loaded, so tests check opened.
    void OpenBook(const std::string& name) override { opened.push_back(name); }
    std::uint32_t PlayInterval() const override { return 3000; }
    void SetPlayInterval(std::uint32_t) override {}
    bool PlayTimerActive() const override { return timerActive; }
    // Sets the flag the system page test reads to see that applying a book starts play.
    void StartPlayTimer() override { timerActive = true; }
    std::uint8_t Opacity() const override { return 255; }
    void SetOpacity(std::uint8_t) override {}
    bool RangeEnabled() const override { return true; }
    // Counts reloads, so bookmark tests can tell that saving and deleting ask for one each, while
    // cancelling or acting without a selection asks for none.
    void LoadBookmarks() override { ++bookmarkLoads; }
    std::string BookmarkPath() const override { return bookmarkPath; }

    // The factory binds each new voice to this bar's spoken and speaking members. An ASSERT
    // failure here returns only from this helper; the calling test goes on.
    void EnableSpeech() {
        speech = std::make_unique<SpeechClient>(
            [this] { return std::make_unique<RecordingVoice>(spoken, speaking); }, [] { return 1; },
            notifier, "t");
        ASSERT_TRUE(speech->Initialize());
    }

    QWidget window;
    BarState state;
    std::unique_ptr<WordStore> store;
    NullNotifier notifier;
    std::unique_ptr<SpeechClient> speech;
    std::vector<std::string> spoken;  // UTF-8, as the server gets it
    // Read live by RecordingVoice through its reference.
    bool speaking = false;
    std::vector<std::string> opened;
    bool timerActive = false;
    int bookmarkLoads = 0;
    std::string bookmarkPath;
};

// Base fixture for all the tests here. Members are built in declaration order (dir, bar, boxes),
// so the bookmark path and the recorder can be set in the constructor body.
class SettingsWindows : public ::testing::Test {
  protected:
    SettingsWindows() {
        // Message boxes are recorded into boxes, so tests check their text, caption, icon and
        // owner.
        MessageBox::SetRecorder(&boxes);
        bar.bookmarkPath = dir.File("wordlark.bm");
    }
    // The body runs before the members are destroyed, so the tool windows parented to bar.window
    // close while it still exists. The recorder is cleared before boxes goes away.
    ~SettingsWindows() override {
        CloseToolWindows();
        DeleteClosed();
        MessageBox::SetRecorder(nullptr);
        FileDialog::SetNextFileName(QString());
        // Consumes any answer a test queued but never used, so it cannot reach the next test's
        // first dialog.
        FileDialog::GetOpenFileName(nullptr, QString());  // drop an unused answer
    }
    // Closed windows are only scheduled for deletion. Delivering the posted DeferredDelete events
    // frees them now, which lets QPointer checks see null.
    static void DeleteClosed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // With an empty list, the store is built over a folder with no .dst files.
    void UseBooks(const std::vector<std::pair<std::string, std::string>>& books) {
        for (const auto& [name, bytes] : books) dir.Write(name + ".dst", bytes);
        bar.store = std::make_unique<WordStore>(dir.Path());
    }
    // OpenSettings ignores a call while a window is open, so this can return the earlier window on
    // its old tab.
    SettingsWindow* Open(SettingsTab page) {
        OpenSettings(bar, page);
        return CurrentSettingsWindow();
    }
    // Whether the next file dialog would still take the answer set for it.
    static bool AnswerPending(const QString& answer) {
        return FileDialog::GetOpenFileName(nullptr, QString()) == answer;
    }

    test::TempDir dir;
    TestBar bar;
    std::vector<MessageBox::Record> boxes;
};

// ---- opening ------------------------------------------------------------------

TEST_F(SettingsWindows, OpensBelowTheBarOnTheCommandsPageAndIgnoresFurtherOpens) {
    UseBooks({});
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("设置"));
    // Fixed size in pixels.
    EXPECT_EQ(w->size(), QSize(468, 337));
    EXPECT_EQ(w->parentWidget(), &bar.window);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // The bar's left edge and its bottom: y = 40 + 30.
    EXPECT_EQ(w->pos(), QPoint(120, 70));
    QTabWidget* tabs = w->PageControl1;
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("查找"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("系统设置"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("书签设置"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(tabs->isTabVisible(i));
    // Status panel widths; panel 0 shows the result title and panel 1 the word count.
    const int widths[4] = {120, 100, 120, 50};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->Panel(i)->width(), widths[i]);

    OpenSettings(bar, SettingsTab::Search);
    OpenSettings(bar, SettingsTab::Bookmarks);
    // Both later opens were ignored. The window, its tab and its visible pages stay as first
    // opened, and the bar has one settings child.
    EXPECT_EQ(CurrentSettingsWindow(), w);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_EQ(bar.window.findChildren<SettingsWindow*>().size(), 1);

    bar.window.move(300, 200);
    FollowBar(bar);
    // FollowBar keeps the window under the bar: 200 + 30 = 230.
    EXPECT_EQ(w->pos(), QPoint(300, 230));

    QPointer<SettingsWindow> old(w);
    w->close();
    // Closing clears the current-window reference at once, but deletion waits for the posted
    // events.
    EXPECT_EQ(CurrentSettingsWindow(), nullptr);
    DeleteClosed();
    EXPECT_TRUE(old.isNull());

    SettingsWindow* search = Open(SettingsTab::Search);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(search->PageControl1->isTabVisible(0));
    // Opened on the search tab, only that page is visible; opened on the system tab, all three
    // are.
    EXPECT_FALSE(search->PageControl1->isTabVisible(1));
    EXPECT_FALSE(search->PageControl1->isTabVisible(2));
    // Initial texts of the mode combo and the fields.
    EXPECT_EQ(search->ComboBox1->currentText(), QStringLiteral("精确"));
    EXPECT_EQ(search->edtword->text(), QStringLiteral("单词"));
    EXPECT_EQ(search->edtcomm->toPlainText(), QStringLiteral("词意"));
}

// ---- search page ----------------------------------------------------------------

class SearchPage : public SettingsWindows {
  protected:
    void SetUp() override {
        UseBooks({{"a",
                   "go[g2u]v. \xC8\xA5\r\n"  // go[g2u]v. 去
                   "go [g2u] v. \xC8\xA5\r\n"
                   "GO[g2u]v. \xC8\xA5\r\n"
                   "going[g2uiN]n. \xC8\xA5\xD7\xC5\r\n"},        // 去着
                  {"b", "ago[2g2u]adv. \xD2\xD4\xC7\xB0\r\n"}});  // 以前
        w = Open(SettingsTab::Search);
        ASSERT_NE(w, nullptr);
    }
    void Search(const QString& text, const QString& mode) {
        w->ComboBox1->setEditText(mode);
        w->Edit1->setText(text);
        // Calls the click handler directly, not through the button.
        w->SpeedButton1Click();
    }
    QString Cell(int row, int column) const {
        return w->Results()->data(w->Results()->index(row, column), Qt::DisplayRole).toString();
    }
    int Rows() const { return w->Results()->rowCount(); }

    SettingsWindow* w = nullptr;
};

TEST_F(SearchPage, ExactFuzzyAndChineseSearches) {
    Search(QStringLiteral("go"), QStringLiteral("精确 "));
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("go"));
    EXPECT_EQ(Cell(0, 2), QStringLiteral("gəu"));
    EXPECT_EQ(Cell(0, 3), QStringLiteral("v. 去"));
    EXPECT_EQ(Cell(0, 4), QStringLiteral("a"));
    // Panel 0 titles the results and panel 1 counts them.
    EXPECT_EQ(w->Panel(0)->text(), QStringLiteral("查找结果"));
    EXPECT_EQ(w->Panel(1)->text(), QStringLiteral("单词数量:1"));
    EXPECT_EQ(w->Edit1->selectedText(), QStringLiteral("go"));

    // Fuzzy: also the line with a blank before "[" and the longer words.
    Search(QStringLiteral("go"), QStringLiteral("模糊"));
    ASSERT_EQ(Rows(), 4);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("go"));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("going"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("ago"));
    EXPECT_EQ(Cell(3, 0), QStringLiteral("4"));
    EXPECT_EQ(Cell(3, 4), QStringLiteral("b"));
    EXPECT_EQ(w->Panel(1)->text(), QStringLiteral("单词数量:4"));

    Search(QStringLiteral("去"), QStringLiteral("精确"));
    EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("模糊"));
    EXPECT_EQ(Rows(), 4);

    // A leading blank: the word without it, but fuzzily.
    Search(QStringLiteral(" GO"), QStringLiteral("精确"));
    EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("模糊"));
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 1), QStringLiteral("GO"));

    // Blank text: nothing happens, the rows stay.
    Search(QStringLiteral("   "), QStringLiteral("精确"));
    EXPECT_EQ(Rows(), 1);

    Search(QStringLiteral("zzz"), QStringLiteral("模糊"));
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(w->Panel(1)->text(), QStringLiteral("单词数量:0"));
}

TEST_F(SearchPage, ListLooksAndEnterSearches) {
    auto* header = w->ListView1->horizontalHeader();
    const char* titles[] = {"序号", "单词", "音标", "注释", "词库号"};
    const int widths[] = {52, 80, 80, 182, 60};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(w->Results()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString::fromUtf8(titles[c]));
        EXPECT_EQ(header->sectionSize(c), widths[c]);
    }
    w->Edit1->setFocus();
    w->Edit1->setText(QStringLiteral("ago"));
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    ASSERT_EQ(Rows(), 1);
    // Yb names the phonetic column.
    const QModelIndex yb = w->Results()->index(0, SearchResultModel::Yb);
    EXPECT_EQ(yb.data().toString(), QStringLiteral("əgəu"));
    const QFont font = yb.data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x0259)));  // ə
}

TEST_F(SearchPage, ChoosingARowFillsTheFieldsAndNoSelectionChangesNothing) {
    Search(QStringLiteral("go"), QStringLiteral("模糊"));
    ASSERT_EQ(Rows(), 4);
    w->ListView1->clearSelection();
    QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {},
                      QPoint(10, w->ListView1->viewport()->height() - 4));
    EXPECT_EQ(w->edtword->text(), QStringLiteral("单词"));
    EXPECT_EQ(w->edtyb->text(), QStringLiteral("音标"));
    EXPECT_EQ(w->edtcomm->toPlainText(), QStringLiteral("词意"));
    EXPECT_EQ(w->edtdict->text(), QStringLiteral("词库"));

    const QRect row = w->ListView1->visualRect(w->Results()->index(2, 1));
    QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(w->edtword->text(), QStringLiteral("going"));
    EXPECT_EQ(w->edtyb->text(), QStringLiteral("gəuiŋ"));
    EXPECT_EQ(w->edtcomm->toPlainText(), QStringLiteral("n. 去着"));
    EXPECT_EQ(w->edtdict->text(), QStringLiteral("a"));

    // A click below the last row takes the selection away and fills nothing.
    w->edtword->setText(QStringLiteral("kept"));
    QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {},
                      QPoint(10, w->ListView1->viewport()->height() - 4));
    EXPECT_FALSE(w->ListView1->selectionModel()->hasSelection());
    EXPECT_EQ(w->edtword->text(), QStringLiteral("kept"));
}

TEST_F(SearchPage, ReadAloudOnlyWhenSpeechIsIdle) {
    w->Button1->click();  // no speech: nothing
    bar.EnableSpeech();
    // Speech is enabled only after the first click, so that click reads nothing.
    w->Button1->click();  // the design text is read as it stands
    w->edtword->setText(QStringLiteral("ago"));
    bar.speaking = true;
    w->Button1->click();
    bar.speaking = false;
    w->Button1->click();
    EXPECT_EQ(bar.spoken, (std::vector<std::string>{"单词", "ago"}));
}

// A large generated book set: every line holds "w", "zebra" stands once in
// each book.
class LargeSearch : public SettingsWindows {
  protected:
    // A full fuzzy search for "w" should give 3 × 40000 = 120000 rows, enough that a test can act
    // while it still runs.
    static constexpr int kBooks = 3;
    static constexpr int kLines = 40000;

    void SetUp() override {
        for (int b = 0; b < kBooks; ++b) {
            std::string bytes;
            // A capacity guess of 32 bytes a line; longer text just grows the string.
            bytes.reserve(static_cast<std::size_t>(kLines) * 32);
            for (int i = 0; i < kLines; ++i) {
                if (i == kLines / 2) bytes += "zebra[zi:br2]n. \xB0\xDF\xC2\xED\r\n";
                // For example, i = 7 gives "w7[w2d]word 7".
                bytes += "w" + std::to_string(i) + "[w2d]word " + std::to_string(i) + "\r\n";
            }
            dir.Write("book" + std::to_string(b) + ".dst", bytes);
        }
        bar.store = std::make_unique<WordStore>(dir.Path());
        w = Open(SettingsTab::Search);
        ASSERT_NE(w, nullptr);
        // Fuzzy "w" is set up front, so each test only has to call SpeedButton1Click.
        w->ComboBox1->setEditText(QStringLiteral("模糊"));
        w->Edit1->setText(QStringLiteral("w"));
    }
    // Runs action once from inside the running search, as soon as it has
    // shown rows.
    void OnFirstRows(std::function<void()> action) {
        // The timer is parented to the window, so it goes with it. With a zero interval it fires
        // whenever events are processed, which during a test happens only inside the running
        // search.
        auto* timer = new QTimer(w);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [this, timer, action] {
            // Waits until a search runs and has shown at least one row.
            if (!w->Searching() || w->Results()->rowCount() == 0) return;
            // Stopped before the action, so it runs once even when the action itself processes
            // events.
            timer->stop();
            action();
        });
        timer->start();
    }

    SettingsWindow* w = nullptr;
};

TEST_F(LargeSearch, AllRowsOfAFullSearchArrive) {
    w->SpeedButton1Click();
    const int total = kBooks * kLines;
    ASSERT_EQ(w->Results()->rowCount(), total);
    EXPECT_EQ(w->Panel(1)->text(), QStringLiteral("单词数量:%1").arg(total));
    // Numbers run from 1 in arrival order, so the last is 120000.
    EXPECT_EQ(w->Results()->Hit(total - 1).number, total);
    EXPECT_FALSE(w->Searching());
    EXPECT_FALSE(bar.store->IsBusy());
}

TEST_F(LargeSearch, StopKeepsTheRowsFoundSoFar) {
    // The stop button is clicked from inside the search once rows are shown.
    OnFirstRows([this] { w->SpeedButton2->click(); });
    w->SpeedButton1Click();
    const int rows = w->Results()->rowCount();
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, kBooks * kLines);
    EXPECT_EQ(w->Panel(1)->text(), QStringLiteral("单词数量:%1").arg(rows));
    EXPECT_EQ(w->Results()->Hit(rows - 1).number, rows);
    EXPECT_FALSE(bar.store->IsBusy());
    // Stopping keeps the window open and current.
    EXPECT_EQ(CurrentSettingsWindow(), w);
}

TEST_F(LargeSearch, ClosingDuringTheSearchStopsItAndFreesTheWindowAfterwards) {
    QPointer<SettingsWindow> window(w);
    // Captured by reference. It records whether the current-window reference is cleared at the
    // moment of closing, while the window still exists.
    bool referenceEmptied = false;
    OnFirstRows([&] {
        w->close();
        referenceEmptied = CurrentSettingsWindow() == nullptr;
        // The window goes only after the search has returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    });
    w->SpeedButton1Click();
    EXPECT_TRUE(referenceEmptied);
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    // Fewer than all rows, so closing stopped the search.
    EXPECT_LT(window->Results()->rowCount(), kBooks * kLines);
    EXPECT_FALSE(bar.store->IsBusy());
    DeleteClosed();
    // Once the search has returned, the posted deletion does free the window.
    EXPECT_TRUE(window.isNull());

    SettingsWindow* again = Open(SettingsTab::Search);
    ASSERT_NE(again, nullptr);
    // A fresh window starts empty; no rows carry over from the closed one.
    EXPECT_EQ(again->Results()->rowCount(), 0);
}

TEST_F(LargeSearch, ANewSearchInsideARunningOneShowsOnlyItsOwnRows) {
    OnFirstRows([this] {
        w->Edit1->setText(QStringLiteral("zebra"));
        w->SpeedButton1->click();
    });
    w->SpeedButton1Click();
    // The outer search ended too and did not resume after the inner one.
    EXPECT_FALSE(w->Searching());
    ASSERT_EQ(w->Results()->rowCount(), kBooks);
    for (int r = 0; r < kBooks; ++r) {
        // Numbering restarts at 1 for the new search, one hit per book, in book order.
        EXPECT_EQ(w->Results()->Hit(r).number, r + 1);
        EXPECT_EQ(w->Results()->Hit(r).word, "zebra");
        EXPECT_EQ(w->Results()->Hit(r).book, "book" + std::to_string(r));
    }
    EXPECT_EQ(w->Panel(1)->text(), QStringLiteral("单词数量:%1").arg(kBooks));
}

// ---- system page ----------------------------------------------------------------

TEST_F(SettingsWindows, SystemPageChoosesTheBookAndTheRepeatCount) {
    UseBooks({{"cet4", ""}, {"gre", ""}});
    bar.state.bookName = "gre";
    bar.state.repeatCount = 2;
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ComboBox2->count(), 2);
    EXPECT_EQ(w->ComboBox2->currentText(), QStringLiteral("gre"));
    EXPECT_EQ(w->Edit3->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Edit2->text(), QStringLiteral("原字库路径"));

    // Blanks around the typed name: the book opened is "cet4", but the message quotes the text as
    // typed.
    w->ComboBox2->setEditText(QStringLiteral("  cet4 "));
    w->Button4->click();
    EXPECT_EQ(bar.opened, std::vector<std::string>{"cet4"});
    EXPECT_EQ(bar.state.bookName, "cet4");
    // Applying a book starts the play timer.
    EXPECT_TRUE(bar.timerActive);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "当前字库被设置为\"  cet4 \"");
    EXPECT_EQ(boxes[0].caption, "提示");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(CurrentSettingsWindow(), w);

    w->Edit3->setText(QStringLiteral("-1"));
    // -1 is accepted as it stands.
    w->Button8Click();
    EXPECT_EQ(bar.state.repeatCount, -1);
    w->Edit3->setText(QStringLiteral("3x"));
    // The text does not parse; the error propagates and the stored count keeps -1.
    EXPECT_THROW(w->Button8Click(), ConvertError);
    EXPECT_EQ(bar.state.repeatCount, -1);

    // Shown again, the page reads the state afresh.
    bar.state.bookName = "nothing";
    w->PageControl1->setCurrentIndex(0);
    w->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(w->ComboBox2->count(), 2);
    EXPECT_EQ(w->ComboBox2->currentIndex(), -1);
    EXPECT_TRUE(w->ComboBox2->currentText().isEmpty());
    EXPECT_EQ(w->Edit3->text(), QStringLiteral("-1"));
}

TEST_F(SettingsWindows, ImportGroupBrowsesAndConverts) {
    UseBooks({});
    const std::string list = dir.Write("list.wrd", "go\t\tv. \xC8\xA5\r\n");
    SettingsWindow* w = Open(SettingsTab::System);
    ASSERT_NE(w, nullptr);

    // An empty answer stands for a cancelled dialog; the path edit keeps its initial text.
    FileDialog::SetNextFileName(QString());
    w->Button2->click();
    EXPECT_EQ(w->Edit2->text(), QStringLiteral("原字库路径"));
    FileDialog::SetNextFileName(QString::fromStdString(list));
    w->Button2->click();
    EXPECT_EQ(w->Edit2->text(), QString::fromStdString(list));

    FileDialog::SetNextFileName(QString::fromStdString(dir.File("go.dst")));
    w->Button3Click();
    // An empty phonetic field becomes empty brackets in the .dst line.
    EXPECT_EQ(dir.Read("go.dst"), "go[]v. \xC8\xA5\r\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "转存成功完成!");
    EXPECT_EQ(boxes[0].caption, "提示");
}

// ---- conversion dialog ------------------------------------------------------------

TEST_F(SettingsWindows, ConversionDialogOrderCancelAndFailures) {
    const std::string list = dir.Write("list.km", "go\t/g2u/\tv. \xC8\xA5\r\n");
    OpenConverter(bar);
    ConverterWindow* d = CurrentConverter();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("词库转换"));
    // Unlike the settings window, the converter is a normal window, not kept on top.
    EXPECT_FALSE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_EQ(d->size(), QSize(290, 109));
    // Placed like the settings window, at the bar's bottom-left.
    EXPECT_EQ(d->pos(), QPoint(120, 70));
    EXPECT_EQ(d->Edit1->text(), QStringLiteral("原字库路径"));
    // A second open reuses the dialog.
    OpenConverter(bar);
    EXPECT_EQ(CurrentConverter(), d);

    // The design text names no file: the error comes before the save dialog.
    const QString out = QString::fromStdString(dir.File("out.dst"));
    FileDialog::SetNextFileName(out);
    // The initial text is not a file, so Button2Click throws before asking for a save name; the
    // queued answer is left unused.
    EXPECT_THROW(d->Button2Click(), IoError);
    EXPECT_TRUE(AnswerPending(out));

    // Blanks around the path are tolerated, as the later conversion through the same edit shows.
    d->Edit1->setText(QString::fromStdString(" " + list + " "));
    FileDialog::SetNextFileName(QString());
    // Cancelled save: nothing is written.
    d->Button2Click();
    EXPECT_FALSE(FileExists(dir.File("out.dst")));

    std::filesystem::create_directory(dir.File("taken.dst"));
    // A missing parent folder and a folder in the way of the output name both throw IoError. No
    // message box is shown, the folder is not created, and the directory is left empty.
    for (const std::string& bad : {dir.File("missing/out.dst"), dir.File("taken.dst")}) {
        FileDialog::SetNextFileName(QString::fromStdString(bad));
        EXPECT_THROW(d->Button2Click(), IoError) << bad;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("taken.dst")));
    // Nothing else was written: only the list and the folder are there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              2);

    FileDialog::SetNextFileName(out);
    d->Button2->click();
    // The slash-delimited phonetic comes out in square brackets.
    EXPECT_EQ(dir.Read("out.dst"), "go[g2u]v. \xC8\xA5\r\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "转存成功完成!");
    EXPECT_EQ(boxes[0].caption, "提示");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Information);

    // Closing clears the current converter at once; the dialog is freed when the posted deletions
    // run.
    d->Button3->click();
    EXPECT_EQ(CurrentConverter(), nullptr);
    DeleteClosed();
    EXPECT_TRUE(bar.window.findChildren<ConverterWindow*>().isEmpty());
}

// ---- bookmark page ----------------------------------------------------------------

class BookmarkPage : public SettingsWindows {
  protected:
    void SetUp() override {
        UseBooks({});
        // Two bookmark lines in name/start-end form. The second name's bytes are written raw and
        // must come back unchanged.
        dir.Write("wordlark.bm", "gre/119-3000\r\n\xB4\xCA\xBB\xE3/0-10\r\n");  // 词汇/0-10
        w = Open(SettingsTab::Bookmarks);
        ASSERT_NE(w, nullptr);
    }
    // Raw file bytes, so encoding and line ends are compared exactly.
    std::string File() const { return dir.Read("wordlark.bm"); }
    QStringList Listed() const {
        QStringList l;
        for (int i = 0; i < w->ListBox2->count(); ++i) l << w->ListBox2->item(i)->text();
        return l;
    }
    // Browsing state: edit group hidden, list and the three action buttons enabled.
    void ExpectBrowsing() const {
        EXPECT_TRUE(w->GroupBox4->isHidden());
        EXPECT_TRUE(w->ListBox2->isEnabled());
        EXPECT_TRUE(w->Button9->isEnabled());
        EXPECT_TRUE(w->Button5->isEnabled());
        EXPECT_TRUE(w->Button6->isEnabled());
    }

    SettingsWindow* w = nullptr;
};

TEST_F(BookmarkPage, ListsTheFileAndDoesNothingWithoutASelection) {
    EXPECT_EQ(w->PageControl1->currentIndex(), 2);
    EXPECT_TRUE(w->PageControl1->isTabVisible(0));
    EXPECT_EQ(Listed(), (QStringList{"gre/119-3000", "词汇/0-10"}));
    ExpectBrowsing();
    // No row is selected, so all three buttons do nothing: no reload, no book opened.
    w->Button9->click();
    w->Button5->click();
    w->Button6->click();
    ExpectBrowsing();
    EXPECT_EQ(Listed().size(), 2);
    EXPECT_EQ(bar.bookmarkLoads, 0);
    EXPECT_TRUE(bar.opened.empty());
}

TEST_F(BookmarkPage, EditWritesTheLineAsTyped) {
    w->ListBox2->setCurrentRow(0);
    w->Button9->click();
    // The line is split at "/" and "-" into book, start and end.
    EXPECT_EQ(w->EditdictDB->text(), QStringLiteral("gre"));
    EXPECT_EQ(w->EditRSrangStar->text(), QStringLiteral("119"));
    EXPECT_EQ(w->EditRSrangEnd->text(), QStringLiteral("3000"));
    EXPECT_FALSE(w->GroupBox4->isHidden());
    // While editing, the list and the action buttons are disabled.
    EXPECT_FALSE(w->ListBox2->isEnabled());
    EXPECT_FALSE(w->Button9->isEnabled());
    EXPECT_FALSE(w->Button5->isEnabled());
    EXPECT_FALSE(w->Button6->isEnabled());

    w->EditRSrangStar->setText(QStringLiteral("7"));
    // Cancelling writes nothing and asks for no reload.
    w->Button11->click();  // the group's close drops the edit
    ExpectBrowsing();
    EXPECT_EQ(Listed().at(0), QStringLiteral("gre/119-3000"));
    EXPECT_EQ(bar.bookmarkLoads, 0);

    w->ListBox2->setCurrentRow(1);
    w->Button9->click();
    EXPECT_EQ(w->EditdictDB->text(), QStringLiteral("词汇"));
    w->EditRSrangStar->setText(QStringLiteral(" 0"));
    w->EditRSrangEnd->setText(QStringLiteral("50 "));
    w->Button10->click();
    ExpectBrowsing();
    // Blanks are kept as typed, both in the list and in the file. The book name is written back in
    // its original bytes, and the bar reloads once.
    EXPECT_EQ(Listed(), (QStringList{"gre/119-3000", "词汇/ 0-50 "}));
    EXPECT_EQ(File(), "gre/119-3000\r\n\xB4\xCA\xBB\xE3/ 0-50 \r\n");
    EXPECT_EQ(bar.bookmarkLoads, 1);
}

TEST_F(BookmarkPage, DeleteKeepsALineAddedFromTheMenuMeanwhile) {
    // Appended after the page read the file.
    AppendBookmarkLine(dir.File("wordlark.bm"), "toefl/5-100");
    w->ListBox2->setCurrentRow(0);
    w->Button5->click();
    // The delete works on the file's current contents, so the appended line survives and is listed
    // too.
    EXPECT_EQ(File(), "\xB4\xCA\xBB\xE3/0-10\r\ntoefl/5-100\r\n");
    EXPECT_EQ(Listed(), (QStringList{"词汇/0-10", "toefl/5-100"}));
    EXPECT_EQ(bar.bookmarkLoads, 1);

    w->ListBox2->setCurrentRow(1);
    w->Button5->click();
    w->ListBox2->setCurrentRow(0);
    w->Button5->click();
    EXPECT_EQ(File(), "");
    EXPECT_TRUE(Listed().isEmpty());
    // One reload per delete: 1 + 2 = 3.
    EXPECT_EQ(bar.bookmarkLoads, 3);
}

TEST_F(BookmarkPage, OpenAppliesTheBookmarkAndCloseClosesTheWindow) {
    bar.state.wordIndex = 3;
    w->ListBox2->setCurrentRow(0);
    w->Button6->click();
    EXPECT_EQ(bar.state.rangeStart, 119);
    EXPECT_EQ(bar.state.rangeEnd, 3000);
    EXPECT_EQ(bar.opened, std::vector<std::string>{"gre"});
    EXPECT_EQ(bar.state.bookName, "gre");
    // The play position moves from 3 to the range start, 119.
    EXPECT_EQ(bar.state.wordIndex, 119);
    EXPECT_EQ(CurrentSettingsWindow(), w);
    // Opening a bookmark leaves the file untouched.
    EXPECT_EQ(File(), "gre/119-3000\r\n\xB4\xCA\xBB\xE3/0-10\r\n");

    // Shown again, the page reads the file again.
    dir.Write("wordlark.bm", "cet4/1-2\r\n");
    w->PageControl1->setCurrentIndex(0);
    w->PageControl1->setCurrentIndex(2);
    // The page reads the file again each time it is shown.
    EXPECT_EQ(Listed(), QStringList{"cet4/1-2"});

    w->Button7->click();
    // Button7 closes the whole window.
    EXPECT_EQ(CurrentSettingsWindow(), nullptr);
}

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
    // Listing the tests at build time needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication must exist before any widget. It also removes the arguments it recognises from
    // argc and argv, so gtest only sees what is left.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
