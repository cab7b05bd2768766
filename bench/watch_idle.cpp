// The bar's idle cost of the pop-up blocker: runs an event loop for a while
// with no browser window on the display and prints the process's CPU time
// and wake-ups (voluntary context switches) over that time.
//   watch_idle SECONDS off|on|timer
// off: blocker switched off; on: PopupBlockerWatch enabled; timer: a plain
// 10 ms timer running PopupBlockerTick, as a bar without the watch does.
// Needs an X display: run under tests/support/run-x11.sh.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/PopupBlocker.h"
#include "desktop/PopupBlockerWatch.h"

namespace {

struct Usage {
    double cpuSeconds = 0;
    long wakeUps = 0;
};

Usage Now() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {seconds(u.ru_utime) + seconds(u.ru_stime), u.ru_nvcsw};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: watch_idle SECONDS off|on|timer\n");
        return 2;
    }
    const int seconds = std::atoi(argv[1]);
    const std::string mode = argv[2];
    if (seconds <= 0 || (mode != "off" && mode != "on" && mode != "timer")) {
        std::fprintf(stderr, "usage: watch_idle SECONDS off|on|timer\n");
        return 2;
    }

    wl::PopupBlockerWatch watch;
    std::unique_ptr<wl::WindowSystem> windows;
    QTimer tick;
    if (mode == "on") {
        watch.SetEnabled(true);
        if (!watch.Connected()) {
            std::fprintf(stderr, "watch_idle: no X display\n");
            return 1;
        }
    } else if (mode == "timer") {
        windows = wl::CreateWindowSystem();
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] { wl::PopupBlockerTick(*windows); });
        tick.start();
    }

    const Usage start = Now();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const Usage end = Now();
    std::printf("%-5s %d s: CPU %.3f s, wake-ups %ld\n", mode.c_str(), seconds,
                end.cpuSeconds - start.cpuSeconds, end.wakeUps - start.wakeUps);
    return 0;
}
