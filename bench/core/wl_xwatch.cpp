// Starts a program on the current X display and reports when it first
// writes the property _WORDLARK_INDEX on one of its top-level windows (the
// word bar does so after every played word, minimal_qt once its window is
// up), then measures the running program and ends it.
//
//   wl_xwatch [options] -- PROGRAM [ARGS...]
//     --timeout S    give up after S seconds (default 30)
//     --settle S     after the first word, let it run S seconds more and
//                    report its peak resident size (default 0)
//     --cpu S        after settling, report the CPU time it uses in the
//                    next S seconds and its voluntary context switches
//     --keys FILE    after settling, run FILE (a shell script, e.g. xdotool
//                    calls) with WL_WINDOW set to the window's id, then
//                    settle again before the CPU measurement
//
// Output, one line, tab-separated: seconds from the start of the program to
// the first word, peak resident kB (VmHWM), resident kB now (VmRSS), CPU
// seconds in the --cpu period, voluntary context switches in that period.
// Exit status 1 when the program ended or timed out before the first word.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

bool HasProperty(Display* d, Window w, Atom atom) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(d, w, atom, 0, 1, False, AnyPropertyType, &type, &format,
                                      &items, &after, &data);
    if (data) XFree(data);
    return rc == Success && type != None;
}

// A field of /proc/PID/status in kB (or a plain count).
long StatusField(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    return -1;
}

// utime + stime of the process in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    std::vector<std::string> f;
    while (rest >> field) f.push_back(field);
    // Fields after the name start at 3 (state); utime is 14, stime 15.
    if (f.size() < 13) return -1;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (std::atof(f[11].c_str()) + std::atof(f[12].c_str())) / ticks;
}

bool Alive(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 40; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    double timeout = 30, settle = 0, cpu = 0;
    std::string keys;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) break;
        if (a == "--timeout") timeout = std::atof(argv[++i]);
        else if (a == "--settle") settle = std::atof(argv[++i]);
        else if (a == "--cpu") cpu = std::atof(argv[++i]);
        else if (a == "--keys") keys = argv[++i];
        else break;
    }
    if (i >= argc) {
        std::fprintf(stderr, "usage: wl_xwatch [--timeout S] [--settle S] [--cpu S] [--keys FILE] -- PROGRAM [ARGS...]\n");
        return 2;
    }

    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "wl_xwatch: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Atom atom = XInternAtom(d, "_WORDLARK_INDEX", False);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[i], argv + i);
        std::perror("wl_xwatch: exec");
        _exit(127);
    }

    // Every new top-level window is watched for the property; it may have
    // been written before the watch began, so each is also checked once.
    Window found = None;
    const int fd = ConnectionNumber(d);
    while (found == None) {
        const double waited = std::chrono::duration<double>(Clock::now() - t0).count();
        if (waited > timeout || !Alive(pid)) break;
        while (found == None && XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == CreateNotify) {
                XSelectInput(d, ev.xcreatewindow.window, PropertyChangeMask);
                XSync(d, False);
                if (HasProperty(d, ev.xcreatewindow.window, atom)) found = ev.xcreatewindow.window;
            } else if (ev.type == PropertyNotify && ev.xproperty.atom == atom &&
                       ev.xproperty.state == PropertyNewValue) {
                found = ev.xproperty.window;
            }
        }
        if (found != None) break;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{0, 20000};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
    const double startup = std::chrono::duration<double>(Clock::now() - t0).count();
    if (found == None) {
        std::fprintf(stderr, "wl_xwatch: no word within %.0f s (or the program ended)\n", timeout);
        if (Alive(pid)) Stop(pid);
        return 1;
    }

    auto sleepFor = [](double s) {
        std::this_thread::sleep_for(std::chrono::duration<double>(s));
    };
    sleepFor(settle);
    if (!keys.empty()) {
        const std::string cmd = "WL_WINDOW=" + std::to_string(found) + " sh " + keys;
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "wl_xwatch: %s failed\n", keys.c_str());
        sleepFor(settle);
    }
    double cpuUsed = 0;
    long switches = 0;
    if (cpu > 0) {
        const double c0 = CpuSeconds(pid);
        const long s0 = StatusField(pid, "voluntary_ctxt_switches");
        sleepFor(cpu);
        cpuUsed = CpuSeconds(pid) - c0;
        switches = StatusField(pid, "voluntary_ctxt_switches") - s0;
    }
    const long hwm = StatusField(pid, "VmHWM");
    const long rss = StatusField(pid, "VmRSS");
    const bool alive = Alive(pid);
    if (alive) Stop(pid);
    XCloseDisplay(d);
    std::printf("%.4f\t%ld\t%ld\t%.3f\t%ld\n", startup, hwm, rss, cpuUsed, switches);
    return alive ? 0 : 1;
}
