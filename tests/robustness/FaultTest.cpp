// Faults around the files the program reads and writes: a process killed in
// the middle of a write, a full, read-only, missing or uncreatable data
// folder, files that are not files (folders, FIFOs), random bytes, a huge
// line and more books than the catalogue holds. Nothing may crash, hang,
// lose the old file or leave half a file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RobustSupport.h"
#include "base/AtomicFile.h"
#include "base/ByteString.h"
#include "base/Errors.h"
#include "base/IniFile.h"
#include "base/LineReader.h"
#include "capture/CaptureDict.h"
#include "player/Settings.h"
#include "support/TempDir.h"
#include "wordbook/Bookmark.h"
#include "wordbook/TextListExport.h"
#include "wordbook/TextListImport.h"
#include "wordbook/WordListConvert.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// ------------------------------------------------------------ killed writes

Settings SettingsWithIndex(std::int32_t index) {
    Settings s;
    s.wordIndex = index;
    s.bookName = "gre";
    return s;
}

StringList Bookmarks(int variant) {
    StringList lines;
    for (int i = 0; i < 20000; ++i)
        lines.push_back("book" + std::to_string(variant) + "/" + std::to_string(i) + "-" +
                        std::to_string(i + variant));
    return lines;
}

// The file a writer produces, computed in a scratch folder.
std::string Produce(const std::function<void(const std::string&)>& write, const std::string& seed) {
    TempDir scratch;
    const std::string path = scratch.File("f");
    WriteBytes(path, seed);
    write(path);
    return ReadBytes(path);
}

struct KilledWriter {
    const char* name;
    std::string seed;  // the file before the first write
    std::function<void(const std::string& path, int round)> write;
};

// A child process rewrites the file through the real code in a loop, two
// contents taking turns; it is killed with SIGKILL at random moments. The
// file must always be the old content or one of the new ones, never partial.
TEST(KilledWrite, FileIsAlwaysOldOrNewNeverPartial) {
    // config.ini with a long section of other keys, which the exit command
    // keeps, so that one write takes a while.
    std::string ini = "[DictDB]\r\nDBName=gre\r\nDBIndex=5\r\n[Other]\r\n";
    for (int i = 0; i < 20000; ++i) ini += "key" + std::to_string(i) + "=value\r\n";
    std::vector<KilledWriter> writers = {
        {"config.ini", ini,
         [](const std::string& path, int round) {
             SettingsFile(path).Write(SettingsWithIndex(round % 2 ? 111 : 222), true);
         }},
        {"wordlark.bm", "old/1-2\r\n",
         [](const std::string& path, int round) {
             WriteBookmarkLines(path, Bookmarks(round % 2));
         }},
    };
    std::mt19937 rng(42);
    for (const KilledWriter& w : writers) {
        SCOPED_TRACE(w.name);
        std::set<std::string> allowed = {w.seed};
        // After the first write the other rounds' contents follow.
        allowed.insert(Produce([&](const std::string& p) { w.write(p, 0); }, w.seed));
        allowed.insert(Produce([&](const std::string& p) { w.write(p, 1); }, w.seed));
        ASSERT_EQ(allowed.size(), 3U);

        TempDir dir;
        const std::string path = dir.File(w.name);
        int partial = 0, kills = 0;
        for (int attempt = 0; attempt < 30; ++attempt) {
            WriteBytes(path, w.seed);
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(ready[0]);
                for (int round = 0;; ++round) {
                    try {
                        w.write(path, round);
                    } catch (...) {
                        ::_exit(3);
                    }
                    if (round == 0) {
                        const char c = 'x';
                        (void)!::write(ready[1], &c, 1);
                    }
                }
            }
            ::close(ready[1]);
            // Kill somewhere in the first rounds: before the first write
            // finished, or at a random point after it.
            char c;
            if (attempt % 5 != 0) (void)!::read(ready[0], &c, 1);
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 40000));
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            ::close(ready[0]);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed by itself";
            ++kills;
            if (!allowed.count(ReadBytes(path))) ++partial;
        }
        EXPECT_EQ(partial, 0) << "of " << kills << " kills";
    }
}

// --------------------------------------------- full / read-only / no folder

// The writes of the program, each with the old file it replaces.
struct Writer {
    const char* name;
    const char* file;
    std::function<void(const std::string& dir)> write;
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"settings", "config.ini",
         [](const std::string& dir) {
             Settings s = SettingsWithIndex(77);
             s.bookName = std::string(300000, 'n');  // more than the full folder can take
             SettingsFile(dir + "/config.ini").Write(s, true);
         }},
        {"bookmarks", "wordlark.bm",
         [](const std::string& dir) { WriteBookmarkLines(dir + "/wordlark.bm", Bookmarks(1)); }},
        {"bookmark append", "wordlark.bm",
         [](const std::string& dir) {
             AppendBookmarkLine(dir + "/wordlark.bm", std::string(300000, 'b') + "/1-2");
         }},
        {"conversion", "new.dst",
         [](const std::string& dir) {
             TempDir src;
             std::string list;
             for (int i = 0; i < 20000; ++i)
                 list += "word" + std::to_string(i) + "\t/p/\tmeaning\r\n";
             WriteBytes(src.File("list.km"), list);
             ConvertWordList(src.File("list.km"), dir + "/new.dst");
         }},
        {"text list import", "imported.dst",
         [](const std::string& dir) {
             TempDir src;
             std::string list;
             for (int i = 0; i < 20000; ++i) list += "word" + std::to_string(i) + "\tmeaning\n";
             WriteBytes(src.File("list.tsv"), list);
             ImportTextListFile(src.File("list.tsv"), dir + "/imported.dst");
         }},
        {"text list export", "book.tsv",
         [](const std::string& dir) {
             const StringList words(20000, "word");
             ExportTextListFile(dir + "/book.tsv", words, StringList(20000, "p"),
                                StringList(20000, "meaning"));
         }},
    };
    return writers;
}

const std::string kOld = "old content\r\n";

// Every write into dir fails with IoError and leaves the old file whole and
// no temporary file behind.
void ExpectWritesFailCleanly(const std::string& dir, bool oldFilesPresent) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        EXPECT_THROW(w.write(dir), IoError);
        if (oldFilesPresent) {
            EXPECT_EQ(ReadBytes(dir + "/" + w.file), kOld);
        }
    }
    if (!oldFilesPresent) return;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos)
            << "left behind: " << e.path();
    }
}

TEST(FullDataFolder, WritesFailAndKeepOldFiles) {
    TempDir dir;
    robust::TmpfsMount mount(dir.Path(), 256 * 1024);
    if (!mount.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    for (const Writer& w : Writers()) WriteBytes(dir.Path() + "/" + w.file, kOld);
    // Fill what is left with one file.
    {
        std::FILE* f = std::fopen(dir.File("filler").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
               std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    ExpectWritesFailCleanly(dir.Path(), true);
}

TEST(ReadOnlyDataFolder, WritesFailAndKeepOldFiles) {
    TempDir dir;
    robust::TmpfsMount mount(dir.Path(), 1024 * 1024);
    if (!mount.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    for (const Writer& w : Writers()) WriteBytes(dir.Path() + "/" + w.file, kOld);
    if (!mount.MakeReadOnly()) GTEST_SKIP() << "cannot remount read-only";
    ExpectWritesFailCleanly(dir.Path(), true);
}

TEST(UncreatableDataFolder, WritesFail) {
    // A data folder below a plain file can never be created, not even by root.
    TempDir dir;
    WriteBytes(dir.File("plain"), "x");
    ExpectWritesFailCleanly(dir.File("plain") + "/data", false);
}

TEST(MissingDataFolder, ReadsGiveDefaultsAndTheCatalogueFails) {
    TempDir dir;
    const std::string data = dir.File("data");
    const Settings s = SettingsFile(data + "/config.ini").ReadValues();
    EXPECT_EQ(s.bookName, "gre");
    EXPECT_EQ(s.playInterval, 3000);
    EXPECT_TRUE(ReadBookmarkLines(data + "/wordlark.bm").empty());
    EXPECT_THROW(WordStore{data}, IoError);
    EXPECT_THROW(SettingsFile(data + "/config.ini").Write(s, true), IoError);
    EXPECT_FALSE(std::filesystem::exists(data));
}

// ------------------------------------------------- files that are not files

enum class Outcome { Done, Wrong, Crashed, Hung };

// Runs check in a child process so that a hang or a crash is reported
// instead of taking the test run with it. check returns whether the result
// is the expected one.
Outcome InChild(const std::function<bool()>& check) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(3);
        bool ok = false;
        try {
            ok = check();
        } catch (...) {
            ok = false;
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? Outcome::Hung : Outcome::Crashed;
    return WEXITSTATUS(status) == 0 ? Outcome::Done : Outcome::Wrong;
}

const char* Name(Outcome o) {
    switch (o) {
        case Outcome::Done:
            return "as expected";
        case Outcome::Wrong:
            return "a wrong result";
        case Outcome::Crashed:
            return "a crash";
        case Outcome::Hung:
            return "a hang";
    }
    return "?";
}

template <class F>
bool Throws(F f) {
    try {
        f();
    } catch (const IoError&) {
        return true;
    }
    return false;
}

// A folder or a FIFO where a file is expected: every reader gives up at once
// with its specified outcome (a book that cannot be opened leaves the loaded
// one in place; the other files raise IoError, the bookmark file may also
// read as empty), none waits for a writer that never comes.
TEST(NotAFile, EveryReaderGivesUpWithoutHanging) {
    struct Reader {
        const char* name;
        const char* file;
        std::function<bool(const std::string& dir)> check;
    };
    const std::vector<Reader> readers = {
        {"LoadBook", "x.dst",
         [](const std::string& dir) {
             WriteBytes(dir + "/gre.dst", "go[g2u]v. x\r\n");
             WordStore store(dir);
             StringList words{"kept"}, phonetics{"kept"}, meanings{"kept"};
             store.LoadBook("x", words, phonetics, meanings);
             return words == StringList{"kept"} && phonetics == words && meanings == words &&
                    !store.IsBusy();
         }},
        {"settings", "config.ini",
         [](const std::string& dir) { return Throws([&] { SettingsFile{dir + "/config.ini"}; }); }},
        {"bookmarks", "wordlark.bm",
         [](const std::string& dir) {
             // No bookmarks, or an error: either way no menu entries appear.
             StringList lines{"unset"};
             return Throws([&] { lines = ReadBookmarkLines(dir + "/wordlark.bm"); }) ||
                    lines.empty();
         }},
        {"capture dictionary", "english.dat",
         [](const std::string& dir) {
             WriteBytes(dir + "/chinese.dat", "x#");
             CaptureDict d;
             return Throws([&] { d.Open(dir + "/english.dat", dir + "/chinese.dat"); }) &&
                    !d.IsOpen();
         }},
        {"conversion input", "list.km",
         [](const std::string& dir) {
             return Throws([&] { ConvertWordList(dir + "/list.km", dir + "/out.dst"); }) &&
                    !std::filesystem::exists(dir + "/out.dst");
         }},
    };
    for (const char* kind : {"folder", "FIFO"}) {
        for (const Reader& r : readers) {
            TempDir dir;
            const std::string path = dir.File(r.file);
            if (std::string(kind) == "folder")
                ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
            else
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            const Outcome o = InChild([&] { return r.check(dir.Path()); });
            EXPECT_EQ(o, Outcome::Done) << r.name << " on a " << kind << ": " << Name(o);
        }
    }
}

// A FIFO or a folder named like a book never enters the catalogue.
TEST(NotAFile, CatalogueListsPlainFilesOnly) {
    TempDir dir;
    WriteBytes(dir.File("b.dst"), "go[g2u]v. x\r\n");
    ASSERT_EQ(::mkdir(dir.File("a.dst").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(dir.File("c.dst").c_str(), 0644), 0);
    const WordStore store(dir.Path());
    EXPECT_EQ(store.BookNames(), StringList{"b"});
}

// ----------------------------------------------------------- odd contents

class CountingSink : public SearchSink {
  public:
    void AddRow(const SearchHit& h) override { hits.push_back(h); }
    void SetStatus(const std::string&) override {}
    std::vector<SearchHit> hits;
};

TEST(OddBooks, RandomBytesLoadAndSearchLineByLine) {
    TempDir dir;
    std::mt19937 rng(1);
    std::string bytes(1 << 20, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    WriteBytes(dir.File("noise.dst"), bytes);
    WordStore store(dir.Path());
    StringList words, phonetics, meanings;
    store.LoadBook("noise", words, phonetics, meanings);
    const StringList lines = SplitLines(bytes);
    ASSERT_EQ(words.size(), lines.size());
    EXPECT_EQ(phonetics.size(), lines.size());
    EXPECT_EQ(meanings.size(), lines.size());
    EXPECT_FALSE(store.IsBusy());
    for (const bool exact : {false, true}) {
        CountingSink sink;
        store.SearchBooks(std::string(1, lines.empty()      ? 'x'
                                         : lines[0].empty() ? 'x'
                                                            : lines[0][0]),
                          exact, sink);
        EXPECT_FALSE(store.IsBusy());
    }
}

TEST(OddBooks, OneLineOfFiftyMegabytesLoadsAndIsSearched) {
    TempDir dir;
    std::string line = "head[h2d]";
    line.append(50u << 20, 'x');
    line += "needle";
    WriteBytes(dir.File("long.dst"), line + "\r\nnext[n]m\r\n");
    line.clear();
    line.shrink_to_fit();

    WordStore store(dir.Path());
    StringList words, phonetics, meanings;
    store.LoadBook("long", words, phonetics, meanings);
    ASSERT_EQ(words.size(), 2U);
    EXPECT_EQ(words[0], "head");
    EXPECT_EQ(phonetics[0], "hEd");
    EXPECT_EQ(meanings[0].size(), (50u << 20) + 6);
    EXPECT_EQ(words[1], "next");
    words.clear();
    meanings.clear();
    meanings.shrink_to_fit();

    int pumps = 0;
    store.SetPump([&] { ++pumps; });
    CountingSink fuzzy;
    store.SearchBooks("needle", false, fuzzy);
    ASSERT_EQ(fuzzy.hits.size(), 1U);
    EXPECT_EQ(fuzzy.hits[0].word, "head");
    CountingSink exact;
    store.SearchBooks("next", true, exact);
    ASSERT_EQ(exact.hits.size(), 1U);
    EXPECT_GE(pumps, 2);
}

TEST(OddBooks, ThousandAndOneBooksKeepTheFirstThousand) {
    TempDir dir;
    for (int i = 0; i <= 1000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "b%04d.dst", i);
        WriteBytes(dir.File(name), "same[s]m\r\n");
    }
    WordStore store(dir.Path());
    ASSERT_EQ(store.BookCount(), 1000);
    EXPECT_EQ(store.BookNames().front(), "b0000");
    EXPECT_EQ(store.BookNames().back(), "b0999");
    CountingSink sink;
    store.SearchBooks("same", true, sink);
    ASSERT_EQ(sink.hits.size(), 1000U);
    EXPECT_EQ(sink.hits.back().book, "b0999");
    // The book beyond the catalogue still loads by its name.
    StringList words, phonetics, meanings;
    store.LoadBook("b1000", words, phonetics, meanings);
    EXPECT_EQ(words, StringList{"same"});
}

}  // namespace
}  // namespace wl
