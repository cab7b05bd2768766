// The word bar in process: start-up and exit, playing, layout, dragging,
// the command menu and the bookmark menu.
#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <utility>

#include "BarFixture.h"
#include "app/AboutDialog.h"
#include "app/ErrorReportDialog.h"
#include "base/Gbk.h"
#include "speech/SpeechClient.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

std::string Utf8(const QString& s) { return s.toStdString(); }

using StartUp = BarFixture;

TEST_F(StartUp, WithoutSettingsStartsWithDefaultsAndPlaysFromWordTwo) {
    WriteBook("gre", NumberedBook(5));
    BarWindow& bar = Start();
    EXPECT_TRUE(boxes_.empty());
    const BarState& s = bar.State();
    EXPECT_EQ(s.bookName, "gre");
    EXPECT_EQ(s.wordIndex, 1);
    EXPECT_EQ(s.playMode, 0);
    EXPECT_EQ(s.repeatCount, 0);
    EXPECT_EQ(s.dataPath, data_);
    EXPECT_EQ(bar.Timer1.Interval(), 3000U);
    EXPECT_TRUE(bar.Timer1.Running());
    EXPECT_EQ(bar.Opacity(), 175);
    EXPECT_EQ(voice_.speed, 150);
    EXPECT_TRUE(bar.N21->isChecked());
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(bar.N7->isChecked());
    EXPECT_FALSE(bar.N8->isChecked());
    EXPECT_TRUE(bar.HasTrayIcon());
    EXPECT_EQ(bar.x(), BarStartLeft(bar.screen()->geometry().width(), 261));
    EXPECT_EQ(bar.y(), 0);
    EXPECT_EQ(bar.height(), 26);

    bar.Timer1Timer();
    EXPECT_EQ(s.wordIndex, 2);
    EXPECT_EQ(GbkToUtf8(bar.WordCaption()), "w2");
    EXPECT_EQ(Utf8(bar.l_Word->text()), "w2");
    EXPECT_EQ(Utf8(bar.l_Yb->text()), "æbə");  // code 9b2 -> AbE -> IPA
    EXPECT_EQ(Utf8(bar.l_comm->text()), "意思2");
    EXPECT_EQ(Utf8(bar.Panel1->toolTip()), "gre 第2个单词");
    ASSERT_EQ(echoes_.size(), 1U);
    EXPECT_EQ(GbkToUtf8(echoes_[0]), "w2          意思2");
    EXPECT_EQ(voice_.spoken, std::vector<std::string>{"w2"});
}

TEST_F(StartUp, WithoutUsableBookShowsDesignAndStopsEarly) {
    WriteBook("gre", NumberedBook(3));
    WriteData("config.ini", "[DictDB]\r\nDBName=nosuchbook\r\nPlaySpeed=1000\r\n");
    WriteData("wordlark.bm", "gre/1-2\r\n");
    BarWindow& bar = Start();
    ASSERT_EQ(boxes_.size(), 1U);
    EXPECT_EQ(boxes_[0].text, "请选择有效字典!");
    EXPECT_EQ(boxes_[0].caption, "提示");
    EXPECT_EQ(boxes_[0].icon, MsgIcon::Information);
    EXPECT_FALSE(bar.Timer1.Running());
    EXPECT_EQ(bar.Timer1.Interval(), 1000U);
    EXPECT_FALSE(bar.N21->isChecked());
    EXPECT_FALSE(bar.HasTrayIcon());
    EXPECT_EQ(bar.MenuBM->actions().size(), 3);
    EXPECT_EQ(Utf8(bar.l_Word->text()), "I love word!");
    EXPECT_EQ(Utf8(bar.l_comm->text()), "飞羽词卡");
    EXPECT_TRUE(bar.l_Yb->isHidden());
    EXPECT_TRUE(bar.l_Left->isHidden());
    EXPECT_NE(bar.Store(), nullptr);

    // The pause item starts the stopped timer; a step on the empty lists
    // shows nothing.
    bar.N5->trigger();
    EXPECT_TRUE(bar.Timer1.Running());
    EXPECT_FALSE(bar.N5->isChecked());
    bar.Timer1Timer();
    EXPECT_EQ(Utf8(bar.l_Word->text()), "I love word!");
    EXPECT_EQ(bar.frmerrmsg(), nullptr);
}

TEST_F(StartUp, MissingDataFolderReportsTheErrorAndLeavesNoStore) {
    BarWindow& bar = Start(data_ + "/missing");
    EXPECT_NE(bar.frmerrmsg(), nullptr);
    EXPECT_FALSE(bar.State().lastError.empty());
    EXPECT_EQ(bar.Store(), nullptr);
    EXPECT_EQ(bar.Opacity(), 175);  // settings took their defaults
    EXPECT_FALSE(bar.Timer1.Running());

    // Later users cope with the missing store; a failing exit keeps the run.
    bar.OpenBook("gre");
    EXPECT_TRUE(bar.State().words.empty());
    bar.State().lastError.clear();
    bar.N2->trigger();
    EXPECT_FALSE(bar.State().lastError.empty());
    EXPECT_EQ(runsEnded_, 0);
    bar.State().lastError.clear();
    bar.N30->trigger();  // the bookmark file cannot be written
    EXPECT_FALSE(bar.State().lastError.empty());
    EXPECT_EQ(bar.MenuBM->actions().size(), 3);
}

TEST_F(StartUp, BadSlowCommStopsAfterTheEarlierSettings) {
    WriteBook("gre", NumberedBook(3));
    WriteData("config.ini",
              "[DictDB]\r\nPlaySpeed=1234\r\nAlpha=300\r\nPlayMode=1\r\n"
              "SlowComm=maybe\r\n");
    BarWindow& bar = Start();
    EXPECT_NE(bar.frmerrmsg(), nullptr);
    EXPECT_NE(bar.State().lastError.find("maybe"), std::string::npos);
    EXPECT_EQ(bar.Timer1.Interval(), 1234U);
    EXPECT_EQ(bar.Opacity(), 44);
    EXPECT_FALSE(bar.N7->isChecked());
    EXPECT_FALSE(bar.N8->isChecked());  // set after SlowComm
    EXPECT_EQ(bar.Store(), nullptr);
    EXPECT_FALSE(bar.Timer1.Running());
}

TEST_F(StartUp, SettingsValuesAreRead) {
    WriteBook("gre", NumberedBook(3));
    struct Case {
        std::string ini;
        int opacity;
        bool slow;
        bool random;
    };
    const Case cases[] = {
        {"alpha=-1\r\nslowcomm=TRUE\r\nplaymode=1", 255, true, true},
        {"Alpha=$10\r\nSlowComm=-1\r\nPlayMode=2", 16, true, false},
        {"Alpha=0x1FF\r\nSlowComm=false", 255, false, false},
        {"Alpha=abc\r\nSlowComm=0", 175, false, false},
    };
    for (const Case& c : cases) {
        WriteData("config.ini", "[dictdb]\r\n" + c.ini + "\r\n");
        BarWindow& bar = Start();
        EXPECT_EQ(bar.Opacity(), c.opacity) << c.ini;
        EXPECT_EQ(bar.N7->isChecked(), c.slow) << c.ini;
        EXPECT_EQ(bar.N8->isChecked(), c.random) << c.ini;
        EXPECT_EQ(bar.frmerrmsg(), nullptr) << c.ini;
    }
}

TEST_F(StartUp, WithoutSoundDeviceTheBarPlaysSilentlyAndMuteComplains) {
    WriteBook("gre", NumberedBook(3));
    audioDevices_ = 0;
    BarWindow& bar = Start();
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"没有检测到声卡,朗读功能不能启动！", "语间引擎创建失败!"}));
    EXPECT_EQ(boxes_[1].caption, "提示");
    EXPECT_EQ(boxes_[1].icon, MsgIcon::Warning);
    EXPECT_EQ(bar.Speech(), nullptr);
    bar.Timer1Timer();
    bar.l_WordClick();
    EXPECT_TRUE(voice_.spoken.empty());

    boxes_.clear();
    bar.N19->trigger();
    bar.N19->trigger();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"语音引擎不存在，无法设置！",
                                                    "语音引擎不存在，无法设置！"}));
    EXPECT_EQ(boxes_[0].icon, MsgIcon::Information);
    EXPECT_FALSE(bar.N19->isChecked());
}

TEST_F(StartUp, ExitWritesEveryKeyAndTheNextStartResumes) {
    WriteBook("gre", NumberedBook(10));
    WriteData("config.ini", "; mine\r\n[Other]\r\nkeep=1\r\n");
    BarWindow& bar = Start();
    bar.Timer1Timer();  // index 2
    bar.N7->trigger();
    bar.N8->trigger();
    bar.SetPlayInterval(1500);
    bar.SetOpacity(99);
    bar.State().repeatCount = 2;
    voice_.speed = 120;
    EXPECT_EQ(runsEnded_, 0);
    bar.N2->trigger();
    EXPECT_EQ(bar.frmerrmsg(), nullptr);
    EXPECT_EQ(runsEnded_, 1);
    EXPECT_EQ(bar.Speech(), nullptr);  // released

    const std::string ini = ReadData("config.ini");
    for (const char* line : {"DbName=gre\r\n", "DBIndex=2\r\n", "PlayMode=1\r\n",
                             "PlaySpeed=1500\r\n", "ReplayCount=2\r\n", "Alpha=99\r\n",
                             "PlaySpeakSpeed=120\r\n", "SlowComm=-1\r\n", "keep=1\r\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;

    Restart();
    EXPECT_EQ(bar_->State().wordIndex, 2);
    EXPECT_EQ(bar_->State().repeatCount, 2);
    EXPECT_EQ(bar_->PlayInterval(), 1500U);
    EXPECT_EQ(bar_->Opacity(), 99);
    EXPECT_EQ(voice_.speed, 120);
    EXPECT_TRUE(bar_->N7->isChecked());
    EXPECT_TRUE(bar_->N8->isChecked());
}

TEST_F(StartUp, ExitWithoutSpeechKeepsTheSavedRate) {
    WriteBook("gre", NumberedBook(3));
    WriteData("config.ini", "[DictDB]\r\nPlaySpeakSpeed=77\r\n");
    audioDevices_ = 0;
    BarWindow& bar = Start();
    bar.N2Click();
    const std::string ini = ReadData("config.ini");
    EXPECT_NE(ini.find("PlaySpeakSpeed=77"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SlowComm=0"), std::string::npos) << ini;
}

// ---------------------------------------------------------------- playing

using Playing = BarFixture;

TEST_F(Playing, PauseDelayedMeaningAndRandom) {
    WriteBook("gre", NumberedBook(6));
    BarWindow& bar = Start();

    bar.N5->trigger();
    EXPECT_TRUE(bar.N5->isChecked());
    EXPECT_FALSE(bar.Timer1.Running());
    bar.N5->trigger();
    EXPECT_FALSE(bar.N5->isChecked());
    EXPECT_TRUE(bar.Timer1.Running());

    // Delayed meaning: empty at the step, half the interval later the meaning.
    bar.N7->trigger();
    EXPECT_TRUE(bar.N7->isChecked());
    bar.Timer1Timer();
    EXPECT_TRUE(bar.CommCaption().empty());
    EXPECT_TRUE(bar.Timer2.Running());
    EXPECT_EQ(bar.Timer2.Interval(), 1500U);
    EXPECT_EQ(GbkToUtf8(echoes_.back()), "w2          意思2");  // the echo has the meaning
    bar.Timer2Timer();
    EXPECT_EQ(Utf8(bar.l_comm->text()), "意思2");
    EXPECT_FALSE(bar.Timer2.Enabled());

    // An interval of 1 ms: the meaning never comes.
    bar.SetPlayInterval(1);
    bar.Timer1Timer();
    EXPECT_FALSE(bar.Timer2.Running());
    bar.N7->trigger();
    bar.SetPlayInterval(3000);

    // Random order starts with word 0 and is the same in every run.
    bar.N8->trigger();
    EXPECT_EQ(bar.State().playMode, 1);
    std::vector<int> order;
    for (int i = 0; i < 8; ++i) {
        bar.Timer1Timer();
        order.push_back(bar.State().wordIndex);
    }
    EXPECT_EQ(order[0], 0);
    bar.N8->trigger();
    EXPECT_EQ(bar.State().playMode, 0);

    Restart();
    bar_->N8->trigger();
    std::vector<int> again;
    for (int i = 0; i < 8; ++i) {
        bar_->Timer1Timer();
        again.push_back(bar_->State().wordIndex);
    }
    EXPECT_EQ(order, again);
}

TEST_F(Playing, RealTimersPlayAndShowTheDelayedMeaning) {
    WriteBook("gre", NumberedBook(4));
    WriteData("config.ini", "[DictDB]\r\nPlaySpeed=40\r\nSlowComm=1\r\n");
    BarWindow& bar = Start();
    QTRY_COMPARE_WITH_TIMEOUT(bar.State().wordIndex, 3, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!bar.CommCaption().empty(), 10000);
}

TEST_F(Playing, WordClickSpeaksTheTrimmedCaption) {
    WriteBook("gre", {"  spaced  [x]meaning"});
    BarWindow& bar = Start();
    bar.SetWordCaption(" hello\t");
    bar.l_WordClick();
    EXPECT_EQ(voice_.spoken.back(), "hello");
    voice_.speaking = true;  // a busy server drops the word
    bar.l_WordClick();
    EXPECT_EQ(voice_.spoken.size(), 1U);
}

TEST_F(Playing, MuteTogglesTheServer) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    bar.N19->trigger();
    EXPECT_TRUE(bar.N19->isChecked());
    EXPECT_EQ(voice_.pauses, 1);
    bar.N19->trigger();
    EXPECT_FALSE(bar.N19->isChecked());
    EXPECT_EQ(voice_.resumes, 1);
}

TEST_F(Playing, PopupBlockerSwitchKeepsBlockerAndMarkInStep) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    EXPECT_FALSE(bar.IE1->isChecked());
    bar.IE1->trigger();
    EXPECT_TRUE(bar.IE1->isChecked());
    bar.IE1->trigger();
    EXPECT_FALSE(bar.IE1->isChecked());
    EXPECT_EQ(popupSwitches_, (std::vector<bool>{true, false}));
}

// ---------------------------------------------------------------- layout

using Layout = BarFixture;

void ExpectInvariants(BarWindow& bar) {
    const QFontMetrics word(bar.l_Word->font());
    EXPECT_EQ(bar.l_Word->width(),
              bar.l_Word->text().isEmpty() ? 0 : word.horizontalAdvance(bar.l_Word->text()));
    EXPECT_EQ(bar.l_Word->x(), 40);
    EXPECT_EQ(bar.width(), bar.Panel1->width());
    EXPECT_GE(bar.width(), 261);
    EXPECT_EQ(bar.height(), 26);
    const bool hasYb = !bar.YbCaption().empty();
    EXPECT_EQ(!bar.l_Yb->isHidden(), hasYb);
    EXPECT_EQ(!bar.l_Left->isHidden(), hasYb);
    EXPECT_EQ(!bar.l_right->isHidden(), hasYb);
    if (hasYb) {
        EXPECT_EQ(bar.l_Left->x(), 40 + bar.l_Word->width() + 10);
        EXPECT_EQ(bar.l_Yb->x(), bar.l_Left->x() + 10);
        EXPECT_EQ(bar.l_right->x(), bar.l_Yb->x() + bar.l_Yb->width() + 5);
        EXPECT_EQ(bar.l_comm->x(), bar.l_right->x() + 15);
    }
    EXPECT_EQ(bar.width(), std::max(261, bar.l_comm->x() + bar.l_comm->width() + 15));
}

TEST_F(Layout, GrowsAndShrinksWithTheTextsUsingRealFontMetrics) {
    WriteBook("gre",
              {"a[9]b", "incomprehensibilities[inkQmprihensE'bilitiz]难以理解的事物；不可思议",
               "nophonetic[]没有音标", "dog[dQg]n. 狗"});
    WriteData("config.ini", "[DictDB]\r\nDBIndex=-1\r\n");
    BarWindow& bar = Start();
    ExpectInvariants(bar);  // the design captions

    bar.Timer1Timer();
    ExpectInvariants(bar);
    EXPECT_EQ(bar.width(), 261);

    bar.Timer1Timer();
    ExpectInvariants(bar);
    EXPECT_GT(bar.width(), 261);
    const int left = bar.x();

    bar.Timer1Timer();
    ExpectInvariants(bar);
    EXPECT_TRUE(bar.l_Yb->isHidden());
    EXPECT_EQ(bar.l_comm->x(), 40 + bar.l_Word->width() + 10);

    bar.Timer1Timer();
    ExpectInvariants(bar);
    EXPECT_EQ(bar.width(), 261);
    EXPECT_EQ(bar.x(), left);  // grows and shrinks on the right side

    // No phonetic and an empty meaning: the meaning takes the word's place.
    bar.N7->trigger();
    bar.State().wordIndex = 1;
    bar.Timer1Timer();  // index 2: "nophonetic", meaning delayed
    ExpectInvariants(bar);
    EXPECT_EQ(bar.l_comm->x(), 40);
    EXPECT_EQ(bar.l_comm->width(), bar.l_Word->width());
    EXPECT_EQ(bar.width(), std::max(261, 40 + bar.l_Word->width() + 15));
}

TEST_F(Layout, HintShowsBookAndZeroBasedIndex) {
    WriteBook("四级", NumberedBook(60));
    WriteData("config.ini", Utf8ToGbk("[DictDB]\r\nDBName=四级\r\nDBIndex=56\r\n"));
    BarWindow& bar = Start();
    bar.Timer1Timer();
    EXPECT_EQ(Utf8(bar.Panel1->toolTip()), "四级 第57个单词");
    EXPECT_TRUE(bar.l_Word->toolTip().isEmpty());  // the panel's hint shows over the labels
}

TEST_F(Layout, DraggingTheIconSnapsAndFollows) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    bool down = true;
    bar.SetLeftButtonQuery([&] { return down; });
    bar.MoveBar(Point{300, 200});
    bar.Image1MouseDown(Qt::LeftButton, 10, 5);
    bar.Image1MouseDown(Qt::RightButton, 0, 0);  // other buttons change nothing

    bar.Image1MouseMove(10 - 281, 5);  // left 19
    EXPECT_EQ(bar.pos(), QPoint(0, 200));
    bar.MoveBar(Point{300, 200});
    bar.Image1MouseMove(10 - 280, 5 - 300);  // left 20, above the screen
    EXPECT_EQ(bar.pos(), QPoint(20, 0));
    bar.MoveBar(Point{300, 200});
    bar.Image1MouseMove(60, 45);
    EXPECT_EQ(bar.pos(), QPoint(350, 240));

    down = false;
    bar.Image1MouseMove(500, 500);
    EXPECT_EQ(bar.pos(), QPoint(350, 240));
}

TEST_F(Layout, KeepOnTopToggles) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    bar.show();
    const QPoint pos = bar.pos();
    bar.N21->trigger();
    EXPECT_FALSE(bar.N21->isChecked());
    EXPECT_FALSE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(bar.isVisible());
    bar.N21->trigger();
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.pos(), pos);
}

// ---------------------------------------------------------------- menu

struct Item {
    std::string name;
    std::string caption;  // "-" for a separator
    int mark;             // -1 not a switch, 0 unchecked, 1 checked
    std::vector<Item> sub;
};

void ExpectMenu(const QMenu* menu, const std::vector<Item>& items) {
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size())) << Utf8(menu->title());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QAction* a = actions[static_cast<qsizetype>(i)];
        const Item& it = items[i];
        EXPECT_EQ(Utf8(a->objectName()), it.name);
        EXPECT_TRUE(a->isEnabled()) << it.name;
        if (it.caption == "-") {
            EXPECT_TRUE(a->isSeparator()) << it.name;
            continue;
        }
        EXPECT_EQ(Utf8(a->text()), it.caption) << it.name;
        EXPECT_EQ(a->isCheckable(), it.mark >= 0) << it.name;
        if (it.mark >= 0) {
            EXPECT_EQ(a->isChecked(), it.mark == 1) << it.name;
        }
        if (!it.sub.empty()) {
            ASSERT_NE(a->menu(), nullptr) << it.name;
            ExpectMenu(a->menu(), it.sub);
        }
    }
}

using Menu = BarFixture;

TEST_F(Menu, StructureCaptionsAndInitialMarks) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    const std::vector<Item> expected = {
        {"N16", "关于…", -1, {}},
        {"N20", "-", -1, {}},
        {"MenuBM",
         "书签设置",
         -1,
         {{"N30", "当前位置加入到书签", -1, {}},
          {"N29", "编辑书签...", -1, {}},
          {"N31", "-", -1, {}}}},
        {"N24",
         "播放选项",
         -1,
         {{"N5", "暂停播放", 0, {}},
          {"N7", "词意缓出", 0, {}},
          {"N8", "随机播放", 0, {}},
          {"N19", "静    音", 0, {}}}},
        {"N26",
         "设置选项",
         -1,
         {{"N3", "系统设置", -1, {}},
          {"N28", "-", -1, {}},
          {"N12", "播放间隔", -1, {}},
          {"N11", "发音速度", -1, {}},
          {"N14", "播放进度", -1, {}},
          {"N6", "-", -1, {}},
          {"N10", "窗口透明度", -1, {}},
          {"N21", "窗口悬浮", 1, {}},
          {"N27", "-", -1, {}},
          {"IE1", "禁止IE弹出窗口", 0, {}}}},
        {"N9", "词库设置", -1, {{"N1", "选择词库", -1, {}}, {"N4", "转换词库", -1, {}}}},
        {"N32", "启用书签单词范围", 1, {}},
        {"N34", "播放列表", -1, {}},
        {"N33", "查找单词", -1, {}},
        {"N13", "-", -1, {}},
        {"N2", "退  出", -1, {}},
    };
    ExpectMenu(bar.PopupMenu1, expected);
}

TEST_F(Menu, OpensOnRightClickAnywhereOnTheBar) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    for (QWidget* w : {static_cast<QWidget*>(bar.Panel1), static_cast<QWidget*>(bar.l_comm),
                       static_cast<QWidget*>(bar.l_Word)}) {
        QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &ev);
        EXPECT_TRUE(bar.PopupMenu1->isVisible()) << Utf8(w->objectName());
        bar.PopupMenu1->hide();
    }
}

TEST_F(Menu, AboutBoxIsModalAndCreatedOnce) {
    WriteBook("gre", NumberedBook(2));
    BarWindow& bar = Start();
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, &bar, [&bar] {
            ASSERT_NE(bar.AboutBox(), nullptr);
            EXPECT_TRUE(bar.AboutBox()->isModal());
            bar.AboutBox()->close();
        });
        const AboutDialog* before = bar.AboutBox();
        bar.N16->trigger();
        if (i == 1) {
            EXPECT_EQ(bar.AboutBox(), before);
        }
    }
    const AboutDialog& box = *bar.AboutBox();
    EXPECT_EQ(Utf8(box.windowTitle()), "About");
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(Utf8(box.Button1->text()), "确 定");
    const std::pair<const char*, const char*> texts[] = {
        {"Label1", "飞羽词卡、V2.0"}, {"Label3", "飞羽词卡主页:"}, {"Label5", "联系我们Email:"}};
    for (const auto& [name, text] : texts) {
        const auto* label = box.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(Utf8(label->text()), text);
        EXPECT_LE(label->geometry().right(), box.width()) << name;
    }
    // A fixed dialog: a close box, no minimize or maximize button.
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

// ---------------------------------------------------------------- bookmarks

using Bookmarks = BarFixture;

std::vector<std::string> BookmarkCaptions(const BarWindow& bar) {
    std::vector<std::string> out;
    const QList<QAction*> actions = bar.MenuBM->actions();
    for (qsizetype i = 3; i < actions.size(); ++i) out.push_back(Utf8(actions[i]->text()));
    return out;
}

QAction* BookmarkItem(const BarWindow& bar, int n) { return bar.MenuBM->actions().at(3 + n); }

TEST_F(Bookmarks, LoadShowsEachLineExactly) {
    WriteBook("gre", NumberedBook(2));
    WriteData("wordlark.bm", Utf8ToGbk("gre/1-2\r\n\r\n四级/0-5\r\nR&D/1-1\n"));
    BarWindow& bar = Start();
    EXPECT_EQ(BookmarkCaptions(bar),
              (std::vector<std::string>{"gre/1-2", "", "四级/0-5", "R&&D/1-1"}));
    EXPECT_EQ(BookmarkItem(bar, 2)->data().toByteArray().toStdString(), Utf8ToGbk("四级/0-5"));

    WriteData("wordlark.bm", "gre/0-1\r\n");
    bar.LoadBookmarks();
    EXPECT_EQ(BookmarkCaptions(bar), std::vector<std::string>{"gre/0-1"});
    QFile::remove(QString::fromStdString(data_ + "/wordlark.bm"));
    bar.LoadBookmarks();
    EXPECT_TRUE(BookmarkCaptions(bar).empty());
}

TEST_F(Bookmarks, AddApplyAndPlayInsideTheRange) {
    WriteBook("gre", NumberedBook(30));
    WriteBook("toefl", NumberedBook(25));
    WriteData("config.ini", "[DictDB]\r\nDBIndex=18\r\n");
    BarWindow& bar = Start();
    bar.Timer1Timer();  // shows 19, counts 30
    bar.N30->trigger();
    EXPECT_EQ(ReadData("wordlark.bm"), "gre/19-30\r\n");
    EXPECT_EQ(BookmarkCaptions(bar), std::vector<std::string>{"gre/19-30"});

    WriteData("wordlark.bm", "gre/19-30\r\ntoefl/10-20\r\n");
    bar.LoadBookmarks();
    BookmarkItem(bar, 1)->trigger();
    const BarState& s = bar.State();
    EXPECT_EQ(s.bookName, "toefl");
    EXPECT_EQ(s.rangeStart, 10);
    EXPECT_EQ(s.rangeEnd, 20);
    EXPECT_EQ(s.wordIndex, 9);
    EXPECT_EQ(s.words.size(), 25U);
    std::vector<int> shown;
    for (int i = 0; i < 11; ++i) {
        bar.Timer1Timer();
        shown.push_back(s.wordIndex);
    }
    EXPECT_EQ(shown, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 10}));

    // Range off: play goes on past the end of the range; on again: back.
    bar.State().wordIndex = 19;
    bar.N32->trigger();
    bar.Timer1Timer();
    EXPECT_EQ(s.wordIndex, 20);
    bar.N32->trigger();
    bar.Timer1Timer();
    EXPECT_EQ(s.wordIndex, 10);
}

TEST_F(Bookmarks, BadFieldsReachTheErrorDialogAfterTheStartIsSet) {
    WriteBook("gre", NumberedBook(5));
    WriteData("wordlark.bm", "gre/3-x\r\ngre/-1-5\r\n");
    BarWindow& bar = Start();
    BookmarkItem(bar, 0)->trigger();
    EXPECT_EQ(bar.State().rangeStart, 3);
    EXPECT_EQ(bar.State().rangeEnd, 0);
    EXPECT_EQ(bar.State().wordIndex, 1);
    EXPECT_NE(bar.frmerrmsg(), nullptr);
    EXPECT_NE(bar.State().lastError.find("'x'"), std::string::npos) << bar.State().lastError;
}

TEST_F(Bookmarks, GbkInTheErrorMessageIsShownReadable) {
    WriteBook("gre", NumberedBook(5));
    WriteData("wordlark.bm", Utf8ToGbk("gre/四-5\r\n"));
    BarWindow& bar = Start();
    BookmarkItem(bar, 0)->trigger();
    EXPECT_NE(bar.State().lastError.find("'四'"), std::string::npos) << bar.State().lastError;
}

TEST_F(Bookmarks, BookNameWithHyphen) {
    WriteBook("cet-4", NumberedBook(8));
    WriteData("config.ini", "[DictDB]\r\nDBName=cet-4\r\nDBIndex=2\r\n");
    BarWindow& bar = Start();
    bar.Timer1Timer();
    bar.N30->trigger();
    EXPECT_EQ(ReadData("wordlark.bm"), "cet-4/3-8\r\n");
    bar.State().bookName = "gre";
    BookmarkItem(bar, 0)->trigger();
    // The start field ends at the first "-" after the "/": the bookmark applies.
    EXPECT_EQ(bar.State().bookName, "cet-4");
    EXPECT_EQ(bar.State().rangeStart, 3);
    EXPECT_EQ(bar.State().rangeEnd, 8);
    EXPECT_EQ(bar.frmerrmsg(), nullptr);
}

TEST_F(Bookmarks, StartZeroAndMissingBook) {
    WriteBook("gre", NumberedBook(5));
    WriteData("wordlark.bm", "nobook/0-3\r\n");
    BarWindow& bar = Start();
    BookmarkItem(bar, 0)->trigger();
    EXPECT_EQ(bar.State().wordIndex, -1);
    EXPECT_EQ(bar.State().bookName, "nobook");
    EXPECT_EQ(bar.State().words.size(), 5U);  // the previous book stays loaded
    bar.Timer1Timer();
    EXPECT_EQ(bar.State().wordIndex, 0);
}

}  // namespace
}  // namespace wl
