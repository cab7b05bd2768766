// Screen word capture on a real X display: the real capture library reads
// the PRIMARY selection and reports to the capture window, and the bar shows
// the word with its meaning.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <iterator>

#include "CaptureTestSupport.h"
#include "base/Notifier.h"
#include "capture/CaptureSystem.h"
#include "capture/WindowQuery.h"
#include "platform/DisplayConnection.h"

namespace wl::test {
namespace {

// Keeps each message box text in order instead of showing it, so tests can check what the capture
// system reported; title and icon are dropped.
class RecordingNotifier : public Notifier {
  public:
    void Message(std::string_view text, std::string_view, MsgIcon) override {
        boxes.emplace_back(text);
    }
    std::vector<std::string> boxes;
};

// Polls done until it holds or ms milliseconds pass, returning false on timeout; each pass pumps
// Qt events for up to 20 ms and sleeps 5 ms, so window and clipboard events reach their handlers
// while the test waits.
bool WaitFor(const std::function<bool()>& done, int ms = 30000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

class CaptureX11Test : public ::testing::Test {
  protected:
    // Every case gets a two-entry dictionary, the built library copied beside it as nhw32.so, and
    // a shown bar; each test writes its own config.ini, which decides whether the trigger turns
    // on.
    void SetUp() override {
        // The second entry's text carries two meanings split by "$", matching its two parts of
        // speech, which later shows as "n. 世界v. 闯".
        WriteDictionary(dir, {{"Wordlark", 'n', 0, G("云雀")}, {"world", 'n', 'v', G("世界$闯")}});
        std::filesystem::copy_file(CAPTURE_LIBRARY_PATH, dir.File("nhw32.so"));
        bar.setGeometry(100, 100, 300, 30);
        bar.show();
        ASSERT_TRUE(WaitFor([&] { return bar.isVisible(); }));
    }

    TempDir dir;
    RecordingDisplay display;
    RecordingNotifier notifier;
    QWidget bar;
};

TEST_F(CaptureX11Test, SelectedWordIsShownWithItsMeaning) {
    WriteBytes(dir.File("config.ini"), "[DictDB]\r\nScreenCapture=1\r\n");
    CaptureSystem capture(dir.Path(), notifier, display, &bar);
    ASSERT_TRUE(capture.DictionaryFilesExist());
    capture.OpenDictionary();
    // On failure the first notifier message is printed, since a failed start reports through a
    // message box.
    ASSERT_TRUE(capture.StartCapture()) << (notifier.boxes.empty() ? "" : notifier.boxes[0]);
    capture.StartTrigger();
    EXPECT_TRUE(capture.TriggerActive());

    // The library reads the PRIMARY selection, so setting it here acts as a user's selection;
    // "wordlark" finds the entry "Wordlark", while LastCaptured keeps the selected spelling.
    QGuiApplication::clipboard()->setText(QStringLiteral("wordlark sings"), QClipboard::Selection);
    ASSERT_TRUE(WaitFor([&] { return display.word == "Wordlark"; }));
    EXPECT_EQ(display.meaning, G("n. 云雀"));
    EXPECT_EQ(capture.LastCaptured(), "wordlark");

    // The newlines around the word do not stop the lookup of "world".
    QGuiApplication::clipboard()->setText(QStringLiteral("\nworld\n"), QClipboard::Selection);
    ASSERT_TRUE(WaitFor([&] { return display.word == "world"; }));
    EXPECT_EQ(display.meaning, G("n. 世界v. 闯"));

    capture.CloseDictionary();
    capture.StopCapture();
    EXPECT_FALSE(capture.TriggerActive());
    EXPECT_FALSE(capture.Driver().Started());
    EXPECT_TRUE(notifier.boxes.empty());
}

// Installed: the dictionary is shipped, the library lies in the install's
// library folder, the switch is in the user's settings file; a settings file
// beside the dictionary does not count.
TEST_F(CaptureX11Test, FilesFromThreePlaces) {
    std::filesystem::create_directories(dir.File("lib/wordlark"));
    std::filesystem::create_directories(dir.File("config"));
    std::filesystem::rename(dir.File("nhw32.so"), dir.File("lib/wordlark/nhw32.so"));
    WriteBytes(dir.File("config.ini"), "[DictDB]\r\nScreenCapture=0\r\n");
    WriteBytes(dir.File("config/config.ini"), "[DictDB]\r\nScreenCapture=1\r\n");
    CaptureSystem capture(
        CaptureFiles{dir.Path(), dir.File("lib/wordlark/nhw32.so"), dir.File("config/config.ini")},
        notifier, display, &bar);
    ASSERT_TRUE(capture.DictionaryFilesExist());
    capture.OpenDictionary();
    ASSERT_TRUE(capture.StartCapture()) << (notifier.boxes.empty() ? "" : notifier.boxes[0]);
    capture.StartTrigger();
    EXPECT_TRUE(capture.TriggerActive());
    capture.StopCapture();
}

TEST_F(CaptureX11Test, TriggerStaysOffWithoutTheSetting) {
    // An empty file, an explicit 0 and a non-numeric value all leave the trigger off, though
    // StartCapture still succeeds.
    for (const char* ini :
         {"", "[DictDB]\r\nScreenCapture=0\r\n", "[DictDB]\r\nScreenCapture=maybe\r\n"}) {
        WriteBytes(dir.File("config.ini"), ini);
        CaptureSystem capture(dir.Path(), notifier, display, &bar);
        capture.OpenDictionary();
        ASSERT_TRUE(capture.StartCapture());
        capture.StartTrigger();
        EXPECT_FALSE(capture.TriggerActive()) << ini;
    }
}

TEST_F(CaptureX11Test, MissingLibraryReportsAndCaptureStaysOff) {
    // Without the library, StartCapture fails with exactly one message box; StopCapture is then
    // called twice on a capture that never started.
    std::filesystem::remove(dir.File("nhw32.so"));
    WriteBytes(dir.File("config.ini"), "[DictDB]\r\nScreenCapture=1\r\n");
    CaptureSystem capture(dir.Path(), notifier, display, &bar);
    capture.OpenDictionary();
    EXPECT_FALSE(capture.StartCapture());
    EXPECT_EQ(notifier.boxes, (std::vector<std::string>{"装载动态链接库失败"}));
    capture.StartTrigger();
    EXPECT_FALSE(capture.TriggerActive());
    capture.StopCapture();
    capture.StopCapture();
}

// The widget passed in is shown only after StartCapture; the capture window, found by its "dict
// getword" title, must carry the driver's window id, stay hidden, and leave the top-level list
// after StopCapture.
TEST_F(CaptureX11Test, CaptureWindowStaysHiddenWhenTheBarShows) {
    QWidget later;
    WriteBytes(dir.File("config.ini"), "");
    CaptureSystem capture(dir.Path(), notifier, display, &later);
    ASSERT_TRUE(capture.StartCapture());
    later.show();
    QWidget* captureWindow = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QStringLiteral("dict getword")) captureWindow = w;
    ASSERT_NE(captureWindow, nullptr);
    EXPECT_EQ(captureWindow->winId(), capture.Driver().CaptureWindow());
    EXPECT_FALSE(captureWindow->isVisible());
    capture.StopCapture();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->windowTitle(), QStringLiteral("dict getword"));
}

TEST_F(CaptureX11Test, WindowUnderPointHasClassAndRectangle) {
    DisplayConnection connection;
    WindowQuery query(connection);
    ASSERT_TRUE(query.IsOpen());
    const QRect g = bar.geometry();
    WindowUnderPoint under;
    // Retries until the query sees a window with a class name whose rectangle spans the bar's
    // center; with the bar at x 100 and width 300, QRect's right edge is 399 and the center x is
    // 249, so left ≤ 249 < right must hold.
    ASSERT_TRUE(WaitFor([&] {
        return query.WindowAt({g.center().x(), g.center().y()}, under) &&
               !under.className.empty() && under.rect.left <= g.center().x() &&
               under.rect.right > g.center().x();
    }));
    CapturePoint p;
    EXPECT_TRUE(query.PointerPosition(p));
}

// Threads of this process.
std::size_t ThreadCount() {
    // Each entry under /proc/self/task is one thread of this process.
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// dlsym returns an object pointer; copying its bytes into the function pointer type avoids a cast
// between the two, and the static_assert makes sure the sizes match.
template <typename Fn>
Fn Symbol(void* library, const char* name) {
    void* sym = ::dlsym(library, name);
    Fn fn = nullptr;
    static_assert(sizeof fn == sizeof sym);
    __builtin_memcpy(&fn, &sym, sizeof fn);
    return fn;
}

TEST(CaptureLibraryFile, UnloadWithoutResetEndsItsThread) {
    QWidget target;
    const auto window = static_cast<unsigned long>(target.winId());
    // Three rounds of load, start, request and unload without ResetNHW32: each start must add one
    // thread and each dlclose must end it, so the count returns to its earlier value every round.
    for (int round = 0; round < 3; ++round) {
        const std::size_t before = ThreadCount();
        void* lib = ::dlopen(CAPTURE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << ::dlerror();
        const auto start = Symbol<int (*)()>(lib, "SetNHW32");
        const auto setFlag = Symbol<void (*)(int, unsigned long, int, int)>(lib, "BL_SetFlag32");
        ASSERT_TRUE(start != nullptr && setFlag != nullptr);
        // Only the low byte of the result is checked, and nonzero counts as started.
        ASSERT_NE(start() & 0xFF, 0);
        EXPECT_EQ(ThreadCount(), before + 1);
        setFlag(1001, window, 0, 0);  // the worker now waits for the selection
        ::dlclose(lib);               // no ResetNHW32
        EXPECT_EQ(ThreadCount(), before) << "round " << round;
    }
}

}  // namespace
}  // namespace wl::test

// QApplication is built before any test, as the tests create widgets and use the clipboard.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
