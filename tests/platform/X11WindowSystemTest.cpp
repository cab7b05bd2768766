#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "base/Gbk.h"
#include "platform/DisplayConnection.h"
#include "platform/SingleInstance.h"
#include "platform/WindowSystem.h"
#include "support/TempDir.h"
#include "support/XTestWindows.h"

namespace wl {
namespace {

using xtest::WaitFor;

class X11WindowSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(x.Ok()) << "no X display";
        ws = CreateWindowSystem();
    }
    Window CreateManaged(const std::string& cls, const std::string& title = {}) {
        const Window w = x.Create(cls, title);
        EXPECT_TRUE(x.WaitManaged(w));
        return w;
    }
    xtest::XSession x;
    std::unique_ptr<WindowSystem> ws;
};

TEST_F(X11WindowSystemTest, CaptionsRoundTripAsGbk) {
    const Window w = CreateManaged("WlCaption", "start");
    const std::string texts[] = {"plain ascii", "汉字 标题 – «Zoë»", "𠀀 beyond GBK €", ""};
    for (const std::string& utf8 : texts) {
        const std::string gbk = Utf8ToGbk(utf8);
        ws->SetCaption(w, gbk);
        EXPECT_TRUE(WaitFor([&] { return x.NetWmName(w) == utf8 && x.WmName(w) == utf8; }))
            << utf8 << " / " << x.NetWmName(w) << " / " << x.WmName(w);
        EXPECT_EQ(ws->Caption(w, 254), gbk);
    }
}

TEST_F(X11WindowSystemTest, CaptionFallsBackToWmNameInAnyEncoding) {
    const Window w = CreateManaged("WlWmName");
    Display* d = x.display();
    // Latin-1 STRING, compound text and UTF8_STRING, with no _NET_WM_NAME.
    XStoreName(d, w, "Caf\xE9");
    XSync(d, False);
    EXPECT_EQ(ws->Caption(w, 254), Utf8ToGbk("Café"));

    std::string chinese = "中文窗口";
    char* list[] = {chinese.data()};
    XTextProperty text{};
    ASSERT_EQ(Xutf8TextListToTextProperty(d, list, 1, XCompoundTextStyle, &text), Success);
    XSetWMName(d, w, &text);
    XFree(text.value);
    XSync(d, False);
    EXPECT_EQ(ws->Caption(w, 254), Utf8ToGbk(chinese));

    ASSERT_EQ(Xutf8TextListToTextProperty(d, list, 1, XUTF8StringStyle, &text), Success);
    XSetWMName(d, w, &text);
    XFree(text.value);
    XSync(d, False);
    EXPECT_EQ(ws->Caption(w, 254), Utf8ToGbk(chinese));
}

TEST_F(X11WindowSystemTest, LongCaptionIsReadCut) {
    std::string title = "x";
    for (int i = 0; i < 200; ++i) title += "字";
    const Window w = CreateManaged("WlLong", title);
    const std::string caption = ws->Caption(w, 254);
    EXPECT_EQ(caption.size(), 253u);
    EXPECT_EQ(caption, Utf8ToGbk(title).substr(0, 253));
}

TEST_F(X11WindowSystemTest, ActiveWindowFollowsTheWindowManager) {
    const Window a = CreateManaged("WlActiveA");
    const Window b = CreateManaged("WlActiveB");
    ASSERT_TRUE(x.Activate(a));
    EXPECT_TRUE(WaitFor([&] { return ws->ActiveWindow() == a; }));
    ASSERT_TRUE(x.Activate(b));
    EXPECT_TRUE(WaitFor([&] { return ws->ActiveWindow() == b; }));
}

TEST_F(X11WindowSystemTest, FindsClientWindowsTopmostFirstAndTheirChildren) {
    EXPECT_EQ(ws->FindTopLevel("WlStack"), 0u);
    const Window lower = CreateManaged("WlStack");
    const Window upper = CreateManaged("WlStack");
    // The client window itself, not the window manager's frame around it.
    XRaiseWindow(x.display(), upper);
    XSync(x.display(), False);
    EXPECT_TRUE(WaitFor([&] { return ws->FindTopLevel("WlStack") == upper; }));
    ASSERT_TRUE(x.Activate(lower));
    EXPECT_TRUE(WaitFor([&] { return ws->FindTopLevel("WlStack") == lower; }));

    const Window first = x.Create("Pane", {}, upper, 10, 20, 50, 30);
    const Window second = x.Create("Pane", {}, upper, 10, 60, 50, 30);
    x.Create("Other", {}, upper);
    x.Create("Deep", {}, first);
    EXPECT_EQ(ws->FindChild(upper, "Pane"), second);  // created last = topmost
    EXPECT_EQ(ws->FindChild(upper, "Deep"), 0u);
    EXPECT_EQ(ws->FindChild(upper, "Missing"), 0u);

    const auto outer = ws->ScreenRect(upper);
    const auto inner = ws->ScreenRect(first);
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(inner->left - outer->left, 10);
    EXPECT_EQ(inner->top - outer->top, 20);
    EXPECT_EQ(inner->right - inner->left, 50);
    EXPECT_EQ(inner->bottom - inner->top, 30);

    XDestroyWindow(x.display(), upper);
    XDestroyWindow(x.display(), lower);
    XSync(x.display(), False);
    EXPECT_TRUE(WaitFor([&] { return ws->FindTopLevel("WlStack") == 0; }));
}

TEST_F(X11WindowSystemTest, SearchAfterAnIdlePauseSeesWindowsMadeMeanwhile) {
    EXPECT_EQ(ws->FindTopLevel("WlIdle"), 0u);
    // After two idle seconds the backend stops listening for list changes.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ws->ActiveWindow();
    const Window w = CreateManaged("WlIdle");
    EXPECT_EQ(ws->FindTopLevel("WlIdle"), w);
}

TEST_F(X11WindowSystemTest, CloseRequestArrivesAsWmDeleteWindow) {
    const Window w = CreateManaged("WlClose");
    ws->PostClose(w);
    EXPECT_TRUE(x.ReadEventsUntil([&](const XEvent& ev) { return x.IsCloseRequest(ev, w); }));
}

TEST_F(X11WindowSystemTest, VanishedWindowsAreHarmless) {
    const Window w = CreateManaged("WlGone", "gone");
    XDestroyWindow(x.display(), w);
    XSync(x.display(), False);
    ws->SetCaption(w, "late");
    ws->PostClose(w);
    EXPECT_EQ(ws->Caption(w, 254), "");
    EXPECT_FALSE(ws->ScreenRect(w));
    EXPECT_EQ(ws->FindChild(w, "Pane"), 0u);
    // The connection still works after the errors.
    const Window alive = CreateManaged("WlAlive", "alive");
    EXPECT_EQ(ws->Caption(alive, 254), "alive");
}

// Without any window manager the focus is all there is: only a mapped
// top-level window with a class (or the one holding the focus window) is a
// client; the root, no focus and a window that bypasses window management
// are none.
TEST_F(X11WindowSystemTest, WithoutAWindowManagerOnlyTheFocusedClientIsActive) {
    Display* d = x.display();
    const Window root = DefaultRootWindow(d);
    XWindowAttributes rootAttributes{};
    XGetWindowAttributes(d, root, &rootAttributes);
    if ((rootAttributes.all_event_masks & SubstructureRedirectMask) != 0)
        GTEST_SKIP() << "a window manager runs";

    const Window top = x.Create("WlTop", "top");
    const Window inner = x.Create("WlInner", {}, top, 5, 5, 20, 20);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window bypass = XCreateWindow(d, root, 300, 10, 50, 50, 0, CopyFromParent, InputOutput,
                                        CopyFromParent, CWOverrideRedirect, &attributes);
    XClassHint hint{};
    std::string name = "wltest", cls = "WlBypass";
    hint.res_name = name.data();
    hint.res_class = cls.data();
    XSetClassHint(d, bypass, &hint);
    XMapWindow(d, bypass);
    XSync(d, False);

    const struct {
        const char* what;
        Window focus;
        Window expected;
    } cases[] = {
        {"top-level", top, top},
        {"child", inner, top},
        {"root", root, 0},
        {"none", None, 0},
        {"pointer root", PointerRoot, 0},
        {"bypass", bypass, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XSetInputFocus(d, c.focus, RevertToNone, CurrentTime);
        XSync(d, False);
        EXPECT_EQ(ws->ActiveWindow(), c.expected);
    }
}

// The single-instance lock on a real display: another copy is refused
// whatever its runtime folder, and the lock goes with the process.
class SingleInstanceX11Test : public ::testing::Test {
  protected:
    // Sets XDG_RUNTIME_DIR (unset for nullptr) for this process.
    static void RuntimeDir(const char* dir) {
        if (dir != nullptr)
            setenv("XDG_RUNTIME_DIR", dir, 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    // Whether a copy started in a child process with that runtime folder gets the lock.
    static bool OtherCopyAcquires(const char* dir) {
        const pid_t child = fork();
        if (child == 0) {
            RuntimeDir(dir);
            _exit(SingleInstance("WordlarkTest").Acquired() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    Window Owner() { return XGetSelectionOwner(x.display(), x.Intern("WORDLARKTEST_S0")); }
    xtest::XSession x;
    test::TempDir first_, second_;
};

TEST_F(SingleInstanceX11Test, OneCopyPerDisplayWhateverTheRuntimeFolder) {
    ASSERT_TRUE(x.Ok());
    RuntimeDir(first_.Path().c_str());
    {
        SingleInstance held("WordlarkTest");
        ASSERT_TRUE(held.Acquired());
        EXPECT_NE(Owner(), static_cast<Window>(None));
        EXPECT_TRUE(std::filesystem::is_empty(first_.Path()));  // no lock file
        const std::string second = second_.Path();
        for (const char* dir :
             {first_.Path().c_str(), second.c_str(), static_cast<const char*>(nullptr)}) {
            SCOPED_TRACE(dir != nullptr ? dir : "(unset)");
            EXPECT_FALSE(OtherCopyAcquires(dir));
        }
        EXPECT_TRUE(SingleInstance("OtherName").Acquired());
    }
    EXPECT_EQ(Owner(), static_cast<Window>(None));
    EXPECT_TRUE(OtherCopyAcquires(nullptr));
}

TEST_F(SingleInstanceX11Test, LockOfACrashedProcessIsReleased) {
    ASSERT_TRUE(x.Ok());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstance held("WordlarkTest");
        const char byte = held.Acquired() ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        pause();  // until killed: no destructor runs
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    EXPECT_FALSE(SingleInstance("WordlarkTest").Acquired());
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(WaitFor([&] { return Owner() == None; }));
    EXPECT_TRUE(SingleInstance("WordlarkTest").Acquired());
}

// A refused copy asks the holder's announced window to the front: a
// ClientMessage of the holder's FrontRequest type, from another process
// (the lock's own connection) or on the holder's shared connection.
TEST_F(SingleInstanceX11Test, ARefusedCopyAsksTheAnnouncedWindowToTheFront) {
    ASSERT_TRUE(x.Ok());
    DisplayConnection connection;
    SingleInstance held("WordlarkTest", connection);
    ASSERT_TRUE(held.Acquired());
    const auto request = static_cast<Atom>(held.FrontRequest());
    ASSERT_NE(request, static_cast<Atom>(None));
    EXPECT_NE(request, static_cast<Atom>(SingleInstance("OtherName").FrontRequest()));
    const auto otherCopyRequests = [] {
        const pid_t child = fork();
        if (child == 0) _exit(SingleInstance("WordlarkTest").RequestFront() ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    const auto requestArrives = [&](Window w) {
        return x.ReadEventsUntil([&](const XEvent& ev) {
            return ev.type == ClientMessage && ev.xclient.window == w &&
                   ev.xclient.message_type == request;
        });
    };

    // No window announced yet: nothing to ask; the holder never asks itself.
    EXPECT_FALSE(otherCopyRequests());
    const Window bar = x.Create("WlFront", "front");
    held.AnnounceWindow(bar);
    EXPECT_FALSE(held.RequestFront());

    EXPECT_TRUE(otherCopyRequests());
    EXPECT_TRUE(requestArrives(bar));
    SingleInstance shared("WordlarkTest", connection);
    ASSERT_FALSE(shared.Acquired());
    EXPECT_TRUE(shared.RequestFront());
    EXPECT_TRUE(requestArrives(bar));

    // An announced window that is gone: the request fails, nothing breaks.
    XDestroyWindow(x.display(), bar);
    XSync(x.display(), False);
    EXPECT_FALSE(shared.RequestFront());
    EXPECT_FALSE(otherCopyRequests());
}

// The program's own connection, shared by the lock and the window system:
// errors on it are counted, never fatal, and each part's end leaves it
// usable for the others.
TEST(DisplayConnectionX11Test, LockAndWindowSystemShareOneConnection) {
    xtest::XSession x;
    ASSERT_TRUE(x.Ok());
    DisplayConnection connection;
    ASSERT_TRUE(connection.IsOpen());
    const Window gone = x.Create("WlSharedGone", "gone");
    XDestroyWindow(x.display(), gone);
    XSync(x.display(), False);
    const auto owner = [&] {
        return XGetSelectionOwner(x.display(), x.Intern("WORDLARKSHARED_S0"));
    };
    {
        const SingleInstance held("WordlarkShared", connection);
        ASSERT_TRUE(held.Acquired());
        EXPECT_FALSE(SingleInstance("WordlarkShared").Acquired());  // a connection of its own
        EXPECT_FALSE(SingleInstance("WordlarkShared", connection).Acquired());
        {
            const std::unique_ptr<WindowSystem> ws = CreateWindowSystem(connection);
            const unsigned long before = connection.SyncedErrorCount();
            ws->SetCaption(gone, "late");
            EXPECT_EQ(ws->Caption(gone, 254), "");
            EXPECT_GT(connection.SyncedErrorCount(), before);
            const Window alive = x.Create("WlSharedAlive", "alive");
            EXPECT_TRUE(x.WaitManaged(alive));
            EXPECT_EQ(ws->Caption(alive, 254), "alive");
        }
        EXPECT_NE(owner(), static_cast<Window>(None));  // the lock outlives the window system
    }
    // The lock's end frees the selection; the connection stays open.
    EXPECT_TRUE(WaitFor([&] { return owner() == None; }));
    EXPECT_TRUE(SingleInstance("WordlarkShared", connection).Acquired());
}

}  // namespace
}  // namespace wl
