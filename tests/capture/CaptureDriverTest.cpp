/*
 * Checks CaptureDriver, which loads a screen-capture library, creates a capture window and runs
 * one capture request at a time. Fakes of the library, the window host and the message box log
 * each call into a shared list, and the order of that log is what the tests compare. StartCapture
 * loads the library, calls SetNHW32, creates the window and registers BL_HASSTRING; CaptureAt
 * places the window, sets flag 1001 and starts a 200 ms timeout; the registered message or the
 * timeout ends the request with flag 1002 and posts CaptureDone once. Later tests cover the strip
 * captured over text controls, the lookup run on CaptureDone, and the dlopen loader against real
 * files.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <set>
#include <string>
#include <vector>

#include "CaptureTestSupport.h"
#include "base/Notifier.h"
#include "capture/CaptureDriver.h"
#include "capture/CaptureLookup.h"
#include "capture/DlCaptureLibrary.h"

namespace wl::test {
namespace {

using Log = std::vector<std::string>;

// loadable and setResult decide whether Load and SetNHW32 succeed, and names in missing fail to
// resolve. Resolving ResetNHW32 is what makes HasReset true, and Unload clears it.
class FakeLibrary : public CaptureLibrary {
  public:
    explicit FakeLibrary(Log& log) : log_(log) {}
    bool Load(const std::string& path) override {
        log_.push_back("Load " + path);
        loaded = loadable;
        return loaded;
    }
    bool Resolve(std::string_view name) override {
        if (missing.count(std::string(name))) return false;
        if (name == "ResetNHW32") hasReset = true;
        return true;
    }
    void Unload() override {
        log_.push_back("Unload");
        loaded = false;
        hasReset = false;
    }
    bool IsLoaded() const override { return loaded; }
    bool HasReset() const override { return hasReset; }
    bool SetNHW32() override {
        log_.push_back("SetNHW32");
        return setResult;
    }
    void ResetNHW32() override { log_.push_back("ResetNHW32"); }
    void BL_SetFlag32(std::int32_t flag, unsigned long window, std::int32_t x,
                      std::int32_t y) override {
        log_.push_back("SetFlag " + std::to_string(flag) + " " + std::to_string(window) + " " +
                       std::to_string(x) + " " + std::to_string(y));
    }
    std::int32_t BL_GetText32(char* buffer, std::int32_t size, void*) override {
        log_.push_back("GetText " + std::to_string(size));
        // At most size bytes of text are copied, and the count copied is returned.
        const auto n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size));
        std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
        if (n < static_cast<std::size_t>(size)) buffer[n] = '\0';  // no NUL when cut: on purpose
        return static_cast<std::int32_t>(n);
    }

    bool loadable = true;
    bool setResult = true;
    std::set<std::string> missing;
    bool loaded = false;
    bool hasReset = false;
    std::string text;

  private:
    Log& log_;
};

// WindowAt always reports the window in under. A windowId or messageId of 0 is how the tests make
// creation or registration fail.
class FakeHost : public CaptureHost {
  public:
    explicit FakeHost(Log& log) : log_(log) {}
    unsigned long CreateCaptureWindow() override {
        log_.push_back("CreateWindow");
        return windowId;
    }
    void DestroyCaptureWindow() override { log_.push_back("DestroyWindow"); }
    std::uint32_t RegisterMessage(const std::string& name) override {
        log_.push_back("Register " + name);
        return messageId;
    }
    void PlaceCaptureWindow(int x, int y, int w, int h) override {
        log_.push_back("Place " + std::to_string(x) + " " + std::to_string(y) + " " +
                       std::to_string(w) + " " + std::to_string(h));
    }
    void ParkCaptureWindow() override { log_.push_back("Park"); }
    bool WindowAt(CapturePoint, WindowUnderPoint& out) override {
        out = under;
        return true;
    }
    void StartTimeout(int ms) override { log_.push_back("StartTimeout " + std::to_string(ms)); }
    void StopTimeout() override { log_.push_back("StopTimeout"); }
    void PostCaptureDone() override {
        log_.push_back("CaptureDone");
        ++done;
    }

    unsigned long windowId = 77;
    std::uint32_t messageId = 300;
    WindowUnderPoint under{"Frame", {0, 0, 100, 100}};
    int done = 0;

  private:
    Log& log_;
};

class RecordingNotifier : public Notifier {
  public:
    void Message(std::string_view text, std::string_view caption, MsgIcon icon) override {
        // Each box is kept as text|caption|icon, so a case compares a single string.
        boxes.push_back(std::string(text) + "|" + std::string(caption) + "|" +
                        (icon == MsgIcon::Warning ? "warning" : "information"));
    }
    std::vector<std::string> boxes;
};

class CaptureDriverTest : public ::testing::Test {
  protected:
    void Start() {
        // The window id must be 77, and the log is cleared so each test sees only its own calls.
        ASSERT_EQ(driver.StartCapture(), 77u);
        log.clear();
    }

    Log log;
    FakeLibrary lib{log};
    FakeHost host{log};
    RecordingNotifier notifier;
    CaptureDriver driver{lib, host, notifier, "/data/nhw32.so"};
};

TEST_F(CaptureDriverTest, StartLoadsInitialisesAndCreatesWindow) {
    EXPECT_EQ(driver.StartCapture(), 77u);
    EXPECT_EQ(log,
              (Log{"Load /data/nhw32.so", "SetNHW32", "CreateWindow", "Register BL_HASSTRING"}));
    EXPECT_TRUE(driver.Started());
    EXPECT_TRUE(notifier.boxes.empty());
}

TEST_F(CaptureDriverTest, LoadFailuresShowOneMessageAndLeaveLibraryUnloaded) {
    struct Case {
        bool loadable;
        std::string missing;
        bool setResult;
        std::string box;
        Log log;
    };
    // Each failure shows exactly one box and leaves the library unloaded. All four functions are
    // resolved before SetNHW32 is called, so a missing one is followed straight by Unload, while a
    // failed SetNHW32 is undone with ResetNHW32 before Unload.
    const Case cases[] = {
        {false, "", true, "装载动态链接库失败|警告|warning", {"Load /data/nhw32.so"}},
        {true,
         "BL_SetFlag32",
         true,
         "装载屏幕取词动态链接库函数: BL_SetFlag32失败!|信息|warning",
         {"Load /data/nhw32.so", "Unload"}},
        {true,
         "BL_GetText32",
         true,
         "装载屏幕取词动态链接库函数: BL_GetText32失败!|信息|warning",
         {"Load /data/nhw32.so", "Unload"}},
        {true,
         "SetNHW32",
         true,
         "装载屏幕取词动态链接库函数: SetNHW32失败!|信息|warning",
         {"Load /data/nhw32.so", "Unload"}},
        {true,
         "ResetNHW32",
         true,
         "装载屏幕取词动态链接库函数: ResetNHW32失败!|信息|warning",
         {"Load /data/nhw32.so", "Unload"}},
        {true,
         "",
         false,
         "无法设置屏幕取词!|信息|warning",
         {"Load /data/nhw32.so", "SetNHW32", "ResetNHW32", "Unload"}},
    };
    for (const auto& c : cases) {
        Log l;
        FakeLibrary fl(l);
        FakeHost fh(l);
        RecordingNotifier n;
        fl.loadable = c.loadable;
        fl.setResult = c.setResult;
        if (!c.missing.empty()) fl.missing.insert(c.missing);
        CaptureDriver d(fl, fh, n, "/data/nhw32.so");
        EXPECT_EQ(d.StartCapture(), 0u) << c.box;
        EXPECT_EQ(n.boxes, (std::vector<std::string>{c.box}));
        EXPECT_EQ(l, c.log) << c.box;
        EXPECT_FALSE(fl.loaded);
        EXPECT_FALSE(d.Started());
        d.CaptureAt({1, 1});  // does nothing while not started
        EXPECT_EQ(l, c.log) << c.box;
    }
}

TEST_F(CaptureDriverTest, WindowOrMessageFailureGivesNoMessageOfItsOwn) {
    // First window creation fails (id 0), then message registration fails (id 0). Each gives 0 and
    // unloads the library, with no box.
    host.windowId = 0;
    EXPECT_EQ(driver.StartCapture(), 0u);
    EXPECT_FALSE(lib.loaded);
    host.windowId = 77;
    host.messageId = 0;
    EXPECT_EQ(driver.StartCapture(), 0u);
    EXPECT_FALSE(lib.loaded);
    EXPECT_TRUE(notifier.boxes.empty());
}

TEST_F(CaptureDriverTest, CompletionEndsRequestOnceAndFetchesText) {
    Start();
    lib.text = "hello";
    // The 1x1 window is placed one pixel above the point (y 39 for 40), then flag 1001 names
    // window 77 and the point.
    driver.CaptureAt({560, 40});
    EXPECT_TRUE(driver.Pending());
    EXPECT_EQ(log, (Log{"Place 560 39 1 1", "SetFlag 1001 77 560 40", "Park", "StartTimeout 200"}));
    log.clear();

    // Only the registered id, 300, ends the request.
    EXPECT_FALSE(driver.HandleMessage(301, 0));  // another message: default handling
    EXPECT_TRUE(driver.HandleMessage(300, 0));
    // With status 0 the timeout stops first, flag 1002 ends the capture, and the text is fetched
    // with a size of 1025.
    EXPECT_EQ(log, (Log{"StopTimeout", "SetFlag 1002 0 0 0", "GetText 1025", "CaptureDone"}));
    EXPECT_EQ(driver.BufferText(), "hello");
    EXPECT_FALSE(driver.Pending());

    log.clear();
    // Once the request is over, the same message is refused and logs nothing, so CaptureDone is
    // posted only once.
    EXPECT_FALSE(driver.HandleMessage(300, 0));  // a late second report
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host.done, 1);
}

TEST_F(CaptureDriverTest, ReportWithNonzeroStatusDoesNotFetch) {
    Start();
    driver.CaptureAt({5, 5});
    log.clear();
    // A nonzero status still ends the request and posts CaptureDone, but skips GetText.
    EXPECT_TRUE(driver.HandleMessage(300, 1));
    EXPECT_EQ(log, (Log{"StopTimeout", "SetFlag 1002 0 0 0", "CaptureDone"}));
}

TEST_F(CaptureDriverTest, TimeoutEndsRequestAndLateReportIsIgnored) {
    Start();
    driver.CaptureAt({5, 5});
    log.clear();
    // A timeout fetches the text itself with a size of 1024, not 1025, and stops the timer only
    // after that.
    driver.CaptureTimeout();
    EXPECT_EQ(log, (Log{"SetFlag 1002 0 0 0", "GetText 1024", "StopTimeout", "CaptureDone"}));
    log.clear();
    EXPECT_FALSE(driver.HandleMessage(300, 0));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host.done, 1);
}

TEST_F(CaptureDriverTest, SecondRequestRestartsTimeoutAndOneDoneFollows) {
    Start();
    driver.CaptureAt({5, 5});
    // A second CaptureAt while a request is pending starts the timeout again and sets flag 1001
    // for the new point. Only one report is then accepted.
    driver.CaptureAt({6, 6});
    EXPECT_EQ(std::count(log.begin(), log.end(), "StartTimeout 200"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "SetFlag 1001 77 6 6"), 1);
    EXPECT_TRUE(driver.HandleMessage(300, 0));
    EXPECT_FALSE(driver.HandleMessage(300, 0));
    EXPECT_EQ(host.done, 1);
}

TEST_F(CaptureDriverTest, StopWithoutStartAndTwice) {
    // StopCapture on a driver that never started returns true and calls nothing.
    EXPECT_TRUE(driver.StopCapture());
    EXPECT_TRUE(log.empty());
    Start();
    EXPECT_TRUE(driver.StopCapture());
    // Teardown order: timeout, ResetNHW32, Unload, then the window.
    EXPECT_EQ(log, (Log{"StopTimeout", "ResetNHW32", "Unload", "DestroyWindow"}));
    log.clear();
    EXPECT_TRUE(driver.StopCapture());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(driver.Started());
}

TEST_F(CaptureDriverTest, TextBufferIsAlwaysTerminated) {
    Start();
    // The fake copies 1025 bytes with no NUL, yet BufferText comes out 1024 bytes long.
    lib.text = std::string(2000, 'x');
    driver.CaptureAt({5, 5});
    EXPECT_TRUE(driver.HandleMessage(300, 0));
    EXPECT_EQ(driver.BufferText().size(), 1024u);
}

TEST(CaptureStripTest, TextControlsSpanTheControl) {
    struct Case {
        std::string cls;
        CaptureRect rect;
        int px, x, width;
    };
    // For the text classes listed here, x is the control's left edge minus 4, moved right so it is
    // at most 200 px left of the point, and the width is the control's width minus 8. For example,
    // tty over 0..300 at 204 gives -4, 208 px away, so x is 4 and the width is 292. Other classes,
    // matched case-sensitively after trimming, get one pixel at the point.
    const Case cases[] = {
        {"Frame", {500, 0, 600, 20}, 560, 560, 1},  // plain window: one pixel
        {"Edit", {500, 0, 600, 20}, 560, 496, 92},
        {"Edit", {500, 0, 1100, 20}, 800, 600, 592},     // more than 200 px to the left
        {" RichEdit20W\n", {10, 0, 60, 20}, 20, 6, 42},  // trimmed class name
        {"edit", {500, 0, 600, 20}, 560, 560, 1},        // case-sensitive
        {"tty", {0, 0, 300, 20}, 204, 4, 292},           // 208 px to the left: cut to 200
        {"EXCEL<", {100, 0, 400, 20}, 296, 96, 292},     // exactly 200: stays
    };
    for (const auto& c : cases) {
        const CaptureStrip s = ComputeCaptureStrip(c.cls, c.rect, {c.px, 10});
        EXPECT_EQ(s.x, c.x) << c.cls;
        EXPECT_EQ(s.width, c.width) << c.cls;
    }
}

TEST_F(CaptureDriverTest, CaptureAtUsesTheStripOfTheControlUnderThePoint) {
    Start();
    host.under = {"Edit", {500, 100, 600, 120}};
    driver.CaptureAt({560, 110});
    // The y is one above the point, as for plain windows, and the height stays 1.
    EXPECT_EQ(log.front(), "Place 496 109 92 1");
}

// The CaptureDone handler on the bar.
class CaptureLookupTest : public CaptureDriverTest {
  protected:
    void SetUp() override {
        WriteDictionary(dir, {{"hello", 'n', 0, "h"}, {"world", 'n', 0, "w"}});
        dict.Open(dir.File("english.dat"), dir.File("chinese.dat"));
        Start();
    }
    void Capture(const std::string& text) {
        lib.text = text;
        driver.CaptureAt({5, 5});
        driver.HandleMessage(300, 0);
        // OnCaptureDone reads the driver's buffer and shows the first word of it on the display.
        lookup.OnCaptureDone(driver, dict, display);
    }

    TempDir dir;
    CaptureDict dict;
    RecordingDisplay display;
    CaptureLookup lookup;
};

TEST_F(CaptureLookupTest, FirstWordIsLookedUpOnceInARow) {
    Capture("hello world");
    EXPECT_EQ(display.word, "hello");
    EXPECT_EQ(display.meaning, "n. h");
    EXPECT_EQ(lookup.LastCaptured(), "hello");
    display.word = "played";  // the play engine moves on
    // A repeat of the last captured word is not looked up again, so the changed label stays.
    Capture("hello again");
    EXPECT_EQ(display.word, "played");
    Capture("world");
    EXPECT_EQ(display.word, "world");
}

TEST_F(CaptureLookupTest, LeadingBlankGivesEmptyWordOnce) {
    Capture("hello");
    const int layouts = display.layouts;
    // Text that starts with a blank gives an empty first word: the labels are cleared and no new
    // layout runs.
    Capture(" world");
    EXPECT_EQ(display.word, "");
    EXPECT_EQ(display.meaning, "");
    EXPECT_EQ(display.layouts, layouts);
    const int sets = display.wordSets;
    // A second empty word in a row does not set the word again.
    Capture(" again");
    EXPECT_EQ(display.wordSets, sets);
}

TEST_F(CaptureLookupTest, NoTextOrStoppedDriverKeepsTheDisplay) {
    // Empty captured text leaves the display as it was.
    Capture("");
    EXPECT_EQ(display.word, "played");
    driver.StopCapture();
    lib.text = "hello";
    // Once the driver is stopped, OnCaptureDone leaves the display alone.
    lookup.OnCaptureDone(driver, dict, display);
    EXPECT_EQ(display.word, "played");
}

// The dlopen loader against real files.
std::string LibmPath() {
    // The full path of the loaded libm is read from its link map, which gives a real shared
    // library without the capture functions.
    void* h = ::dlopen("libm.so.6", RTLD_NOW);
    link_map* map = nullptr;
    ::dlinfo(h, RTLD_DI_LINKMAP, &map);
    std::string path = map->l_name;
    ::dlclose(h);
    return path;
}

TEST(DlCaptureLibraryTest, RealLoaderFailures) {
    struct Case {
        std::string path;
        std::string box;
    };
    // A relative name fails to load. libm loads, but BL_SetFlag32 is the first function it lacks.
    const Case cases[] = {
        {"/nonexistent/nhw32.so", "装载动态链接库失败|警告|warning"},
        {"nhw32.so", "装载动态链接库失败|警告|warning"},  // never a relative path
        {LibmPath(), "装载屏幕取词动态链接库函数: BL_SetFlag32失败!|信息|warning"},
        // The real library needs an X display; the tests run without one.
        {CAPTURE_LIBRARY_PATH, "无法设置屏幕取词!|信息|warning"},
    };
    for (const auto& c : cases) {
        Log l;
        DlCaptureLibrary lib;
        FakeHost host(l);
        RecordingNotifier n;
        CaptureDriver d(lib, host, n, c.path);
        EXPECT_EQ(d.StartCapture(), 0u) << c.path;
        EXPECT_EQ(n.boxes, (std::vector<std::string>{c.box})) << c.path;
        // Every failure leaves the real loader unloaded.
        EXPECT_FALSE(lib.IsLoaded());
    }
}

}  // namespace
}  // namespace wl::test
