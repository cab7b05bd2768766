// The bar as a real X window under a window manager, on a 1024 pixels wide
// screen: its window states survive "窗口悬浮", and a long meaning keeps the
// bar on its screen.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "BarFixture.h"
#include "app/BarMenu.h"
#include "support/XTestWindows.h"

namespace wl {
namespace {

class BarX11 : public BarFixture {
  protected:
    void SetUp() override {
        BarFixture::SetUp();
        ASSERT_TRUE(x.Ok()) << "no X display";
    }

    // Runs the bar's events while waiting, for up to 30 s.
    static bool WaitFor(const std::function<bool()>& cond) {
        for (int i = 0; i < 3000; ++i) {
            QCoreApplication::processEvents();
            if (cond()) return true;
            QThread::msleep(10);
        }
        return cond();
    }

    std::vector<Atom> States(Window w) {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<Atom> atoms;
        if (XGetWindowProperty(x.display(), w, x.Intern("_NET_WM_STATE"), 0, 64, False, XA_ATOM,
                               &type, &format, &n, &after, &data) == Success &&
            data != nullptr && format == 32) {
            const auto* v = reinterpret_cast<const unsigned long*>(data);
            atoms.assign(v, v + n);
        }
        if (data != nullptr) XFree(data);
        return atoms;
    }
    bool HasState(Window w, const char* name) {
        const auto states = States(w);
        return std::find(states.begin(), states.end(), x.Intern(name)) != states.end();
    }
    // 0 when the window has none; the value is 32 bits, sign-extended by Xlib.
    std::uint32_t Opacity(Window w) {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::uint32_t value = 0;
        if (XGetWindowProperty(x.display(), w, x.Intern("_NET_WM_WINDOW_OPACITY"), 0, 1, False,
                               XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
            data != nullptr && n == 1)
            value = static_cast<std::uint32_t>(*reinterpret_cast<const unsigned long*>(data));
        if (data != nullptr) XFree(data);
        return value;
    }
    // The window's place and width on the root as the X server has them.
    QRect ScreenGeometry(Window w) {
        Window root = None, child = None;
        int x0 = 0, y0 = 0, rx = 0, ry = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(x.display(), w, &root, &x0, &y0, &width, &height, &border, &depth);
        XTranslateCoordinates(x.display(), w, root, 0, 0, &rx, &ry, &child);
        return QRect(rx, ry, static_cast<int>(width), static_cast<int>(height));
    }
    int ScreenWidth() { return DisplayWidth(x.display(), DefaultScreen(x.display())); }

    xtest::XSession x;
};

TEST_F(BarX11, KeepOnTopTogglesOnlyTheStackingState) {
    WriteBook("gre", NumberedBook(3));
    BarWindow& bar = Start();
    bar.Model().SetOpacity(200);
    bar.show();
    const auto w = static_cast<Window>(bar.winId());
    ASSERT_TRUE(WaitFor([&] { return x.Managed(w); }));
    ASSERT_TRUE(WaitFor([&] {
        return HasState(w, "_NET_WM_STATE_SKIP_TASKBAR") && HasState(w, "_NET_WM_STATE_ABOVE");
    }));
    // Mapped first, then moved where the bar was put: wait for the move.
    ASSERT_TRUE(WaitFor([&] { return ScreenGeometry(w).x() == (1024 - 261 - 55) / 2; }));
    const QRect where = ScreenGeometry(w);
    const std::uint32_t opacity = Opacity(w);
    ASSERT_EQ(opacity, 0xFFFFFFFFu / 255 * 200);

    QAction* onTop = bar.CommandMenu().AlwaysOnTopAction();
    for (const bool on : {false, true, false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        onTop->trigger();
        ASSERT_EQ(onTop->isChecked(), on);
        EXPECT_EQ(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_TRUE(WaitFor([&] { return HasState(w, "_NET_WM_STATE_ABOVE") == on; }));
        EXPECT_TRUE(HasState(w, "_NET_WM_STATE_SKIP_TASKBAR"));
        EXPECT_EQ(static_cast<Window>(bar.winId()), w);  // the same window
        EXPECT_TRUE(x.Managed(w));
        EXPECT_EQ(ScreenGeometry(w), where);
        EXPECT_EQ(Opacity(w), opacity);
        EXPECT_TRUE(bar.isVisible());
    }
}

// Compositors that ignore the opacity set before the first map see it
// written again after every map.
TEST_F(BarX11, OpacityIsWrittenAgainAfterEveryMap) {
    WriteBook("gre", NumberedBook(3));
    BarWindow& bar = Start();
    bar.Model().SetOpacity(200);
    const auto w = static_cast<Window>(bar.winId());
    // A connection of the test's own, listening to the bar's window.
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const Atom opacityAtom = XInternAtom(d, "_NET_WM_WINDOW_OPACITY", False);
    XSelectInput(d, w, PropertyChangeMask | StructureNotifyMask);
    XSync(d, False);
    // True once the opacity property was written after a MapNotify.
    bool mapped = false;
    auto writtenAfterMap = [&] {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify) mapped = true;
            if (e.type == UnmapNotify) mapped = false;
            if (mapped && e.type == PropertyNotify && e.xproperty.atom == opacityAtom &&
                e.xproperty.state == PropertyNewValue)
                return true;
        }
        return false;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first map" : "mapped again");
        mapped = false;
        bar.show();
        EXPECT_TRUE(WaitFor(writtenAfterMap));
        EXPECT_EQ(Opacity(w), 0xFFFFFFFFu / 255 * 200);
        bar.hide();
        ASSERT_TRUE(WaitFor([&] { return !x.Managed(w) || !bar.isVisible(); }));
    }
    XCloseDisplay(d);
}

TEST_F(BarX11, LongMeaningShiftsTheBarOnlyWhileShownAndAnOverwideOneIsCut) {
    ASSERT_EQ(ScreenWidth(), 1024);
    // "neither" as the shipped cet4 book has it: about 730 pixels wide.
    const std::string neither =
        "neither['ni:82]adj. 两者都不的；pron. 两者都不；adv. 也不；conj. 既不……也不"
        "（neither...nor...）";
    std::string overwide = "n. ";
    for (int i = 0; i < 8; ++i) overwide += "一个长得超出屏幕的释义，";
    overwide += "末尾";
    WriteBook("cet4", {neither, "bird[b4:d]n. 鸟", "nobody[]" + overwide, "think[5iNk]v. 想"});
    WriteData("config.ini", "[DictDB]\r\nDbName=cet4\r\nDBIndex=-1\r\n");
    BarWindow& bar = Start();
    bar.show();
    const auto w = static_cast<Window>(bar.winId());
    ASSERT_TRUE(WaitFor([&] { return x.Managed(w); }));
    const int start = (1024 - 261 - 55) / 2;
    ASSERT_TRUE(WaitFor([&] { return ScreenGeometry(w).x() == start; })) << ScreenGeometry(w).x();

    // Wider than the room right of its left edge: flush with the right edge.
    bar.PlayNextWord();
    ASSERT_GT(start + bar.width(), 1024);
    ASSERT_LT(bar.width(), 1024);
    EXPECT_TRUE(WaitFor([&] { return ScreenGeometry(w).right() + 1 == 1024; }))
        << ScreenGeometry(w).x() << "+" << ScreenGeometry(w).width();
    EXPECT_EQ(ScreenGeometry(w).width(), bar.width());
    EXPECT_TRUE(bar.MeaningLabel()->toolTip().isEmpty());
    EXPECT_EQ(bar.MeaningLabel()->x() + bar.MeaningLabel()->width() + 15, bar.width());

    // A short word: the bar is back where it was put.
    bar.PlayNextWord();
    EXPECT_EQ(bar.width(), 261);
    EXPECT_TRUE(WaitFor([&] { return ScreenGeometry(w) == QRect(start, 0, 261, 26); }))
        << ScreenGeometry(w).x();

    // Wider than the screen: the whole screen, the meaning cut at its edge.
    bar.PlayNextWord();
    EXPECT_TRUE(WaitFor([&] { return ScreenGeometry(w) == QRect(0, 0, 1024, 26); }))
        << ScreenGeometry(w).x() << "+" << ScreenGeometry(w).width();
    const QString full = QString::fromStdString(overwide);
    QLabel* meaning = bar.MeaningLabel();
    EXPECT_EQ(meaning->toolTip(), full);
    EXPECT_TRUE(meaning->text().endsWith(QChar(0x2026))) << meaning->text().toStdString();
    EXPECT_LE(meaning->x() + meaning->width() + 15, 1024);
    EXPECT_LE(meaning->fontMetrics().horizontalAdvance(meaning->text()), meaning->width());

    // Back to a short meaning: nothing cut, no tip, at home again.
    bar.PlayNextWord();
    EXPECT_TRUE(meaning->toolTip().isEmpty());
    EXPECT_EQ(meaning->text(), QStringLiteral("v. 想"));
    EXPECT_TRUE(WaitFor([&] { return ScreenGeometry(w).x() == start; })) << ScreenGeometry(w).x();
}

}  // namespace
}  // namespace wl
