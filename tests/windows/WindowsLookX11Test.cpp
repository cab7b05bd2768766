// Every tool window on a real X display with a window manager, filled with
// Chinese texts and phonetics: no caption or text is cut off by its control,
// and the windows keep their sizes. With WL_SHOT_DIR settings, each window is
// also saved there as a PNG for a look by eye.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "base/Gbk.h"
#include "player/Player.h"
#include "support/FakeBarWindow.h"
#include "support/TempDir.h"
#include "windows/AdjustmentStrip.h"
#include "windows/BookChooserWindow.h"
#include "windows/ConverterWindow.h"
#include "windows/PlayListWindow.h"
#include "windows/SearchResultModel.h"
#include "windows/SettingsBookmarkPage.h"
#include "windows/SettingsSearchPage.h"
#include "windows/SettingsWindow.h"
#include "windows/ToolWindows.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

const char* const kBook =
    "abandon[2'b9nd2n]vt. 放弃；抛弃；离弃\r\n"
    "ability[2'biliti]n. 能力；才能\r\n"
    "thing[5iN]n. 东西；事情\r\n"
    "measure['me72]n. 尺寸；措施 vt. 测量\r\n";

// The bar: a window kept on top over a data folder whose books its player
// opens, playing the first book from its third word.
struct LookBar : test::FakeBarWindow {
    explicit LookBar(const std::string& folder)
        : FakeBarWindow(QRect(40, 20, 600, 30), Qt::WindowStaysOnTopHint) {
        dataPath = folder;
        store = std::make_unique<WordStore>(folder);
        state.bookName = Utf8ToGbk("四级词汇");
        state.wordTotal = 4;
        state.wordIndex = 2;
        state.repeatCount = 1;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Makes the player from what is staged: the book opened, playing.
    void Start() {
        Model().OpenBook(State().bookName);
        Model().SetPlaying(true);
        Model().SetOpacity(200);
    }
};

class WindowsLook : public ::testing::Test {
  protected:
    // The bar's player is made by Start() or the first window opened, so a
    // test may stage more state before.
    void SetUp() override {
        data.Write(Utf8ToGbk("四级词汇") + ".dst", Utf8ToGbk(kBook));
        data.Write("gre.dst", Utf8ToGbk(kBook));
        data.Write("wordlark.bm", Utf8ToGbk("四级词汇/1-4\r\ngre/119-3000\r\n"));
        bar = std::make_unique<LookBar>(data.Path());
        tools = std::make_unique<ToolWindows>(*bar);
    }
    ~WindowsLook() override {
        if (tools) tools->CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Waits until w is mapped and framed, then saves its outer rectangle.
    static void Shot(QWidget* w, const QString& name) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(300);  // frame and first paint
        const QByteArray dirName = qgetenv("WL_SHOT_DIR");
        if (dirName.isEmpty()) return;
        const QRect r = w->frameGeometry();
        const QPixmap pm = w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        EXPECT_TRUE(pm.save(QDir(QString::fromLocal8Bit(dirName)).filePath(name + ".png")));
    }

    // Waits (generously) until the window manager has framed w at that size.
    static bool HasOuterSize(QWidget* w, QSize outer) {
        return QTest::qWaitFor([&] { return w->frameGeometry().size() == outer; }, 10000);
    }

    // Every visible text control below root shows its whole text.
    static void ExpectNothingCut(QWidget* root) {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(root)) continue;
            const char* kind = nullptr;
            QSize need;
            if (auto* l = qobject_cast<QLabel*>(w)) {
                kind = "label";
                need = l->sizeHint();
            } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
                // The text and its icon with a little room; the style's
                // wish for a wider button is no cut.
                kind = "button";
                const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
                need = QSize(b->fontMetrics().horizontalAdvance(b->text()) + icon + 8, 0);
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                kind = "group";
                need = QSize(g->fontMetrics().horizontalAdvance(g->title()) + 16, 0);
            }
            if (kind == nullptr) continue;
            EXPECT_GE(w->width(), need.width())
                << kind << " " << w->objectName().toStdString() << " \""
                << w->property("text").toString().toStdString() << "\" in "
                << root->objectName().toStdString();
            // Inside its parent.
            if (w->parentWidget() != nullptr && w->parentWidget() != root->parentWidget()) {
                const QRect inside = w->parentWidget()->rect();
                EXPECT_TRUE(inside.contains(w->geometry()))
                    << kind << " " << w->objectName().toStdString() << " outside its parent";
            }
        }
    }

    test::TempDir data;  // removed after the bar
    std::unique_ptr<LookBar> bar;
    std::unique_ptr<ToolWindows> tools;  // its windows go before the bar
};

TEST_F(WindowsLook, BookChooserAndConverter) {
    bar->Start();
    tools->OpenBookChooser();
    BookChooserWindow* chooser = tools->BookChooser();
    chooser->setObjectName("bookChooser");
    EXPECT_EQ(chooser->BookCombo()->currentText(), QStringLiteral("四级词汇"));
    EXPECT_TRUE(HasOuterSize(chooser, QSize(280, 126)))
        << chooser->frameGeometry().width() << "x" << chooser->frameGeometry().height();
    Shot(chooser, "book-chooser");
    ExpectNothingCut(chooser);
    chooser->close();

    tools->OpenConverter();
    Shot(tools->Converter(), "converter");
    ExpectNothingCut(tools->Converter());
}

TEST_F(WindowsLook, StripInEveryMode) {
    bar->Start();
    for (const auto& [mode, name] :
         {std::pair{AdjustmentMode::Opacity, "adjustment-strip-opacity"},
          std::pair{AdjustmentMode::PlayInterval, "adjustment-strip-interval"},
          std::pair{AdjustmentMode::Progress, "adjustment-strip-progress"}}) {
        tools->OpenAdjustmentStrip(mode);
        AdjustmentStrip* strip = tools->Strip();
        strip->setObjectName("adjustmentStrip");
        strip->Slider()->setValue(strip->Slider()->maximum());
        Shot(strip, name);
        EXPECT_EQ(strip->size(), QSize(356, 33));
        ExpectNothingCut(strip);
    }
}

TEST_F(WindowsLook, StripProgressOfALargeBookEndsBeforeTheCloseButton) {
    bar->state.wordTotal = 100000;
    bar->state.wordIndex = 54321;
    bar->Start();
    tools->OpenAdjustmentStrip(AdjustmentMode::Progress);
    AdjustmentStrip* strip = tools->Strip();
    EXPECT_EQ(strip->ValueLabel()->text(), QStringLiteral("54321/100000个"));
    Shot(strip, "adjustment-strip-progress-large");
    QToolButton* close = strip->CloseButton();
    const int caption = close->fontMetrics().horizontalAdvance(close->text());
    EXPECT_LT(strip->ValueLabel()->geometry().right(), close->x() + (close->width() - caption) / 2);
}

TEST_F(WindowsLook, PlayList) {
    bar->Start();
    tools->OpenPlayList();
    PlayListWindow* list = tools->PlayList();
    list->setObjectName("playList");
    EXPECT_TRUE(HasOuterSize(list, QSize(355, 417)))
        << list->frameGeometry().width() << "x" << list->frameGeometry().height();
    Shot(list, "play-list");
    ExpectNothingCut(list);
}

TEST_F(WindowsLook, SettingsPages) {
    bar->Start();
    tools->OpenSettings(SettingsTab::Search);
    SettingsWindow* settings = tools->Settings();
    SettingsSearchPage* search = settings->SearchPage();
    search->QueryEdit()->setText(QStringLiteral("放弃"));
    search->Search();
    ASSERT_GT(search->ResultModel()->rowCount(), 0);
    search->ResultView()->selectRow(0);
    search->ShowSelectedHit();
    Shot(settings, "settings-search");
    ExpectNothingCut(settings->Tabs()->widget(0));
    settings->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    tools->OpenSettings(SettingsTab::System);
    settings = tools->Settings();
    Shot(settings, "settings-system");
    ExpectNothingCut(settings->Tabs()->widget(1));

    settings->Tabs()->setCurrentIndex(2);
    settings->BookmarkPage()->BookmarkList()->setCurrentRow(0);
    Shot(settings, "settings-bookmarks");
    ExpectNothingCut(settings->Tabs()->widget(2));
    settings->BookmarkPage()->EditBookmark();
    Shot(settings, "settings-bookmarks-edit");
    ExpectNothingCut(settings->BookmarkPage()->EditGroup());
}

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
