// The real word bar playing every millisecond ("PlaySpeed=1") for a minute
// on the X display: it keeps playing (the _WORDLARK_INDEX property of its
// window keeps changing), answers the X server, and its resident size stays
// flat. The program is a copy of WORDLARK_BIN beside a temporary data folder
// with the shipped books. Run under tests/support/run-x11.sh (and a sound
// server: tests/support/run-audio.sh).
#include <gtest/gtest.h>
// Xlib defines None and Bool, which gtest uses as names: include it after.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

long ResidentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The windows below root (and one level below them, where a window manager
// put its frames) that carry the property.
std::optional<std::uint32_t> FindIndex(Display* d, Atom atom, Window w, int depth) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        type == XA_CARDINAL && items == 1 && data) {
        const auto value = static_cast<std::uint32_t>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
        return value;
    }
    if (data) XFree(data);
    if (depth == 0) return std::nullopt;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return std::nullopt;
    std::optional<std::uint32_t> found;
    for (unsigned int i = 0; i < n && !found; ++i)
        found = FindIndex(d, atom, children[i], depth - 1);
    if (children) XFree(children);
    return found;
}

TEST(BarSoak, PlaysEveryMillisecondForAMinuteWithFlatMemory) {
    const char* bin = std::getenv("WORDLARK_BIN");
    if (!bin || !*bin) GTEST_SKIP() << "WORDLARK_BIN is not set";
    // Closed on every way out, a failed assertion included.
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    Display* d = display.get();
    ASSERT_NE(d, nullptr) << "no X display (run under tests/support/run-x11.sh)";
    XSetErrorHandler(IgnoreErrors);
    const Atom atom = XInternAtom(d, "_WORDLARK_INDEX", False);

    wl::test::TempDir dir;
    fs::create_directories(dir.File("data"));
    fs::copy_file(bin, dir.File("wordlark"));
    fs::permissions(dir.File("wordlark"), fs::perms::owner_all, fs::perm_options::add);
    const fs::path shipped = fs::path(bin).parent_path() / "data";
    for (const auto& e : fs::directory_iterator(shipped)) {
        const std::string name = e.path().filename().string();
        if (name == "config.ini" || name == "wordlark.bm" || !e.is_regular_file()) continue;
        fs::copy_file(e.path(), dir.File("data/" + name));
    }
    wl::test::WriteBytes(dir.File("data/config.ini"), "[DictDB]\r\nPlaySpeed=1\r\n");

    // Its own lock folder, so that a bar running elsewhere does not keep it out.
    const std::string runtime = dir.File("run");
    fs::create_directories(runtime);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        const std::string program = dir.File("wordlark");
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Reaped in one place only, so the pid is never that of another process.
    bool reaped = false;
    auto alive = [&] {
        if (!reaped && ::waitpid(pid, nullptr, WNOHANG) != 0) reaped = true;
        return !reaped;
    };
    // The bar is ended on every way out, a failed assertion included.
    struct Ender {
        pid_t pid;
        const std::function<bool()>& alive;
        ~Ender() {
            if (!alive()) return;
            ::kill(pid, SIGTERM);
            for (int i = 0; i < 50 && alive(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (alive()) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    };
    const std::function<bool()> aliveFn = alive;
    const Ender ender{pid, aliveFn};
    auto index = [&] { return FindIndex(d, atom, DefaultRootWindow(d), 2); };

    // Playing within 30 s.
    const auto start = Clock::now();
    while (!index() && alive() && Clock::now() - start < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(index().has_value()) << "the bar did not play (or ended)";

    // Warm up, then a minute of playing with samples every 5 s: the index
    // moves between samples and the resident size stays near the first one.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const long first = ResidentKb(pid);
    long peak = first;
    int stalls = 0;
    std::optional<std::uint32_t> last = index();
    for (int sample = 0; sample < 11; ++sample) {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        ASSERT_TRUE(alive()) << "the bar ended";
        const auto now = index();
        if (now == last) ++stalls;
        last = now;
        peak = std::max(peak, ResidentKb(pid));
    }
    // The event loop answers: a round trip to the server and a last index.
    XSync(d, False);
    EXPECT_LE(stalls, 1) << "the index stood still in " << stalls << " of 11 samples";
#if !defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer (the bar is built the same way) freed memory
    // stays in quarantine, so the resident size says nothing there.
    const long end = ResidentKb(pid);
    EXPECT_LT(end - first, 20 * 1024) << "resident " << first << " kB after warm-up, " << end
                                      << " kB at the end, peak " << peak << " kB";
#else
    (void)first;
    (void)peak;
#endif
}

}  // namespace
