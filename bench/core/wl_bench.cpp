// Timing driver for the comparison script (bench/core/compare.sh): runs one
// operation of the core several times and prints the best wall time in
// seconds, so the script can set it against a standard tool on the same data.
//
//   wl_bench load DIR BOOK REPEAT
//   wl_bench search DIR TEXT exact|fuzzy REPEAT   (also prints the longest
//                                                   gap between two pumps)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/ByteString.h"
#include "wordbook/DictDB.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class CountingSink : public wl::SearchSink {
public:
    void AddRow(const wl::SearchHit&) override { ++rows; }
    void SetStatus(const std::string&) override {}
    long rows = 0;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: wl_bench load DIR BOOK REPEAT\n"
                 "       wl_bench search DIR TEXT exact|fuzzy REPEAT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string cmd = argv[1];
    if (cmd == "load" && argc == 5) {
        wl::TDictDB db(argv[2]);
        const int repeat = std::atoi(argv[4]);
        double best = 1e9;
        std::size_t words = 0;
        for (int i = 0; i < repeat; ++i) {
            wl::StringList w, y, c;
            const auto t0 = Clock::now();
            db.LoadBook(argv[3], w, y, c);
            best = std::min(best, Seconds(Clock::now() - t0));
            words = w.size();
        }
        std::printf("%.6f\t%zu\n", best, words);
        return 0;
    }
    if (cmd == "search" && argc == 6) {
        wl::TDictDB db(argv[2]);
        const bool exact = std::string(argv[4]) == "exact";
        const int repeat = std::atoi(argv[5]);
        double best = 1e9;
        double longestGap = 0;
        long rows = 0;
        for (int i = 0; i < repeat; ++i) {
            Clock::time_point last = Clock::now();
            db.SetPump([&] {
                const auto now = Clock::now();
                longestGap = std::max(longestGap, Seconds(now - last));
                last = now;
            });
            CountingSink sink;
            const auto t0 = Clock::now();
            last = t0;
            db.SearchBooks(argv[3], exact, sink);
            const auto t1 = Clock::now();
            longestGap = std::max(longestGap, Seconds(t1 - last));
            best = std::min(best, Seconds(t1 - t0));
            rows = sink.rows;
        }
        std::printf("%.6f\t%ld\t%.6f\n", best, rows, longestGap);
        return 0;
    }
    return Usage();
}
