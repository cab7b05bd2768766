// Timing driver for the comparison script (bench/core/compare.sh): runs one
// operation of the core several times and prints the best wall time in
// seconds, so the script can set it against a standard tool on the same data.
//
//   wl_bench load DIR BOOK REPEAT
//   wl_bench search DIR TEXT exact|fuzzy REPEAT   (also prints the longest
//                                                   gap between two pumps)
//   wl_bench gencapture DIR      writes english.dat and chinese.dat of the
//                                full size (about 74,000 records, the letter
//                                runs of the shipped index) into DIR
//   wl_bench capture DIR         LookUp against the record-by-record reading
//                                (fuzz/CaptureReference.h) over the same
//                                words; checks that both show the same and
//                                prints both mean times per lookup, the
//                                ratio and LookUp's slowest lookup
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "CaptureReference.h"
#include "base/AtomicFile.h"
#include "base/ByteString.h"
#include "capture/CaptureDict.h"
#include "capture/CaptureService.h"
#include "wordbook/WordStore.h"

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
                 "       wl_bench search DIR TEXT exact|fuzzy REPEAT\n"
                 "       wl_bench gencapture DIR\n"
                 "       wl_bench capture DIR\n");
    return 2;
}

// Records per initial letter, as in the shipped dictionary's letter index.
constexpr int kLetterRuns[26] = {5931, 3256, 6279, 4746, 3366, 3012, 2124, 2700, 3178,
                                 486,  734,  2433, 4794, 1795, 2057, 5655, 480,  3497,
                                 7959, 4117, 2253, 1165, 1586, 83,   143,  150};

int GenCapture(const std::string& dir) {
    std::mt19937 rng(7);
    std::string english;
    std::string chinese;
    for (int l = 0; l < 26; ++l) {
        std::vector<std::string> words;
        for (int i = 0; i < kLetterRuns[l]; ++i) {
            std::string w(1, static_cast<char>('a' + l));
            const int len = 2 + static_cast<int>(rng() % 11);
            for (int k = 0; k < len; ++k) w += static_cast<char>('a' + rng() % 26);
            if (rng() % 10 == 0) w[0] = static_cast<char>(w[0] - 'a' + 'A');
            words.push_back(w);
        }
        std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
            return wl::AsciiLower(a) < wl::AsciiLower(b);
        });
        for (const std::string& w : words) {
            wl::CaptureEntry e;
            std::copy(w.begin(), w.end(), e.word.begin());
            const bool two = rng() % 4 == 0;
            e.firstPartOfSpeech = static_cast<std::uint8_t>("nvadjgc"[rng() % 7]);
            e.secondPartOfSpeech = two ? static_cast<std::uint8_t>('v') : 0;
            e.meaningOffset = static_cast<std::int32_t>(chinese.size());
            // GBK text of 2 to 8 characters (B0A1..D7F9), one "$" for two groups.
            const int chars = 2 + static_cast<int>(rng() % 7);
            for (int k = 0; k < chars; ++k) {
                chinese += static_cast<char>(0xB0 + rng() % 0x28);
                chinese += static_cast<char>(0xA1 + rng() % 0x5E);
                if (two && k == 0) chinese += '$';
            }
            chinese += '#';
            unsigned char rec[wl::CaptureEntry::kRecordSize];
            e.Encode(rec);
            english.append(reinterpret_cast<const char*>(rec), sizeof rec);
        }
    }
    wl::WriteFileAtomically(dir + "/english.dat", english);
    wl::WriteFileAtomically(dir + "/chinese.dat", chinese);
    std::printf("%zu records\n", english.size() / wl::CaptureEntry::kRecordSize);
    return 0;
}

class RecordingDisplay : public wl::CaptureDisplay {
  public:
    void SetWordCaption(const std::string& gbk) override { word = gbk; }
    void SetMeaningCaption(const std::string& gbk) override { meaning = gbk; }
    int WordLabelWidth() const override { return width; }
    void SetWordLabelWidth(int w) override { width = w; }
    void LayoutBar() override {}
    std::string word, meaning;
    int width = 40;
};

int Capture(const std::string& dir) {
    const std::string en = dir + "/english.dat";
    const std::string cn = dir + "/chinese.dat";
    wl::CaptureDict dict;
    dict.Open(en, cn);
    wlref::ReferenceDict ref(en, cn);

    // Whole words, beginnings of words, the same in capitals, and misses at
    // the end of every letter's run (the longest scans).
    std::vector<std::string> words;
    const std::string bytes = wl::ReadFile(en);
    const std::size_t records = bytes.size() / wl::CaptureEntry::kRecordSize;
    std::mt19937 rng(11);
    for (int i = 0; i < 400; ++i) {
        const auto r = rng() % records;
        const auto e =
            wl::CaptureEntry::Decode(reinterpret_cast<const unsigned char*>(bytes.data()) +
                                     r * wl::CaptureEntry::kRecordSize);
        std::string w = e.WordText();
        if (i % 3 == 1) w = w.substr(0, 3);
        if (i % 3 == 2)
            for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        words.push_back(w);
    }
    for (char c = 'a'; c <= 'z'; ++c) words.push_back(std::string(1, c) + "zzzzzz");

    // Each word is looked up in several passes and its fastest time counts,
    // so that moments in which the process was descheduled drop out.
    constexpr int kPasses = 5;
    std::vector<double> oursBest(words.size(), 1e9), theirsBest(words.size(), 1e9);
    for (int pass = 0; pass < kPasses; ++pass) {
        for (std::size_t k = 0; k < words.size(); ++k) {
            const std::string& w = words[k];
            RecordingDisplay d;
            const auto t0 = Clock::now();
            dict.LookUp(w, d);
            const auto t1 = Clock::now();
            const wlref::LookupResult expected = ref.LookUp(w);
            const auto t2 = Clock::now();
            if (d.word != expected.word || d.meaning != expected.meaning ||
                (d.width == 80) != expected.doubledWidth) {
                std::fprintf(stderr, "lookup of \"%s\" differs from the record-by-record reading\n",
                             w.c_str());
                return 1;
            }
            oursBest[k] = std::min(oursBest[k], Seconds(t1 - t0));
            theirsBest[k] = std::min(theirsBest[k], Seconds(t2 - t1));
        }
    }
    double ours = 0, theirs = 0, slowest = 0;
    std::string slowestWord;
    for (std::size_t k = 0; k < words.size(); ++k) {
        ours += oursBest[k];
        theirs += theirsBest[k];
        if (oursBest[k] > slowest) {
            slowest = oursBest[k];
            slowestWord = words[k];
        }
    }
    const double n = static_cast<double>(words.size());
    // mean LookUp, mean reference, ratio, slowest LookUp (seconds), lookups, records
    std::printf("%.9f\t%.9f\t%.1f\t%.9f\t%zu\t%zu\t%s\n", ours / n, theirs / n, theirs / ours,
                slowest, words.size(), records, slowestWord.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string cmd = argv[1];
    if (cmd == "load" && argc == 5) {
        wl::WordStore store(argv[2]);
        const int repeat = std::atoi(argv[4]);
        double best = 1e9;
        std::size_t wordCount = 0;
        for (int i = 0; i < repeat; ++i) {
            wl::StringList words, phonetics, meanings;
            const auto t0 = Clock::now();
            store.LoadBook(argv[3], words, phonetics, meanings);
            best = std::min(best, Seconds(Clock::now() - t0));
            wordCount = words.size();
        }
        std::printf("%.6f\t%zu\n", best, wordCount);
        return 0;
    }
    if (cmd == "search" && argc == 6) {
        wl::WordStore store(argv[2]);
        const bool exact = std::string(argv[4]) == "exact";
        const int repeat = std::atoi(argv[5]);
        double best = 1e9;
        // The longest gap between two pumps in each run; a run in which the
        // process was descheduled shows that as a long gap, so both the
        // smallest and the largest of them are printed.
        double gapLow = 1e9;
        double gapHigh = 0;
        long rows = 0;
        for (int i = 0; i < repeat; ++i) {
            double longestGap = 0;
            Clock::time_point last = Clock::now();
            store.SetPump([&] {
                const auto now = Clock::now();
                longestGap = std::max(longestGap, Seconds(now - last));
                last = now;
            });
            CountingSink sink;
            const auto t0 = Clock::now();
            last = t0;
            store.SearchBooks(argv[3], exact, sink);
            const auto t1 = Clock::now();
            longestGap = std::max(longestGap, Seconds(t1 - last));
            best = std::min(best, Seconds(t1 - t0));
            gapLow = std::min(gapLow, longestGap);
            gapHigh = std::max(gapHigh, longestGap);
            rows = sink.rows;
        }
        std::printf("%.6f\t%ld\t%.6f\t%.6f\n", best, rows, gapLow, gapHigh);
        return 0;
    }
    if (cmd == "gencapture" && argc == 3) return GenCapture(argv[2]);
    if (cmd == "capture" && argc == 3) return Capture(argv[2]);
    return Usage();
}
