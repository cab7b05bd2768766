/*
 * Tests the wordbook tool end to end by running its binary through the shell and checking exit
 * code, standard output and standard error. Each WordbookCli test starts from a folder of three
 * GBK books written with CRLF line ends, and writes its scratch files into a second folder, so
 * they never show up as books. WordbookLayout copies the binary into folder layouts of its own,
 * with HOME and XDG_DATA_HOME pointing into a temporary root, so that the folders the tool picks
 * when no folder is named can be checked. The manual page test compares the --man output with the
 * built page and renders it with groff.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// code stays -1 when popen fails or the child does not exit normally, for example when a signal
// kills it.
struct CliRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Single-quotes s for sh, so spaces, dollars and leading dashes reach the program unchanged. Each
// embedded quote closes the quoting, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// Runs bin with args, and with env ("NAME=value") added to the environment.
CliRun RunCli(const wl::test::TempDir& tmp, const std::string& bin,
              const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    // Prefixing env applies the NAME=value pairs to this one child only; with no pairs, env just
    // runs bin.
    std::string cmd = "env";
    for (const std::string& e : env) cmd += " " + Quote(e);
    cmd += " " + Quote(bin);
    for (const std::string& a : args) cmd += " " + Quote(a);
    // popen gives only the stdout pipe, so stderr goes to a file in tmp. The file is read after
    // pclose, once the child has finished, and each run overwrites it.
    cmd += " 2>" + Quote(tmp.File("stderr.txt"));
    CliRun r;
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose waits for the child and returns its wait status, which WIFEXITED and WEXITSTATUS
    // decode.
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = tmp.Read("stderr.txt");
    return r;
}

// Runs the tool named by WORDBOOK_BIN in the caller's environment, with nothing added.
CliRun Wordbook(const wl::test::TempDir& tmp, const std::vector<std::string>& args) {
    return RunCli(tmp, WORDBOOK_BIN, args);
}

class WordbookCli : public testing::Test {
  protected:
    // Alpha.DST checks that the extension is matched without regard to case, and .hidden.dst that
    // dot files are not listed as books.
    void SetUp() override {
        // GBK: 去 = C8A5, 放弃 = B7C5 C6FA.
        books.Write("gre.dst",
                    "go[g2u]v. \xC8\xA5\r\nabate[2'beit]v. \xB7\xC5\xC6\xFA\r\nsing[siN]v. x\r\n");
        books.Write("Alpha.DST", "go[g2u]first\r\n");
        books.Write(".hidden.dst", "go[g2u]hidden\r\n");
    }
    // Outputs and stderr.txt go to tmp, so they never appear in the book folder.
    wl::test::TempDir books;
    wl::test::TempDir tmp;
};

// list prints book names without extension and skips the dot file. show numbers entries from 1,
// decodes GBK and turns the bracketed phonetic codes into IPA: g2u gives gəu, 2'beit gives ə'beit,
// siN gives siŋ.
TEST_F(WordbookCli, ListAndShow) {
    CliRun r = Wordbook(tmp, {"list", books.Path()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Alpha\ngre\n");
    EXPECT_EQ(r.err, "");

    r = Wordbook(tmp, {"show", books.Path(), "gre"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "1\tgo\tgəu\tv. 去\n2\tabate\tə'beit\tv. 放弃\n3\tsing\tsiŋ\tv. x\n");
}

// search numbers its results from 1 across all books and ends each row with the book name; Alpha's
// match comes before gre's. "g2" finds both go entries, so the raw phonetic text is searched as
// well.
TEST_F(WordbookCli, SearchTakesUtf8AndMatchesGbk) {
    CliRun r = Wordbook(tmp, {"search", books.Path(), "放弃"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "1\tabate\tə'beit\tv. 放弃\tgre\n");

    r = Wordbook(tmp, {"search", books.Path(), "go", "--exact"});
    EXPECT_EQ(r.out, "1\tgo\tgəu\tfirst\tAlpha\n2\tgo\tgəu\tv. 去\tgre\n");
    r = Wordbook(tmp, {"search", books.Path(), "g2"});
    EXPECT_EQ(r.out, "1\tgo\tgəu\tfirst\tAlpha\n2\tgo\tgəu\tv. 去\tgre\n");
    r = Wordbook(tmp, {"search", books.Path(), "nothing"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    // After "--" a text that looks like an option is searched for.
    for (const char* text : {"--exact", "--help", "-h"}) {
        // Each option-like text after "--" is looked up as a word, finds nothing and still exits
        // 0.
        r = Wordbook(tmp, {"search", books.Path(), "--", text});
        EXPECT_EQ(r.code, 0) << text;
        EXPECT_EQ(r.out, "") << text;
    }
    // Options may come before the operands and still apply.
    r = Wordbook(tmp, {"search", "--exact", books.Path(), "--", "go"});
    EXPECT_EQ(r.out, "1\tgo\tgəu\tfirst\tAlpha\n2\tgo\tgəu\tv. 去\tgre\n");
}

TEST_F(WordbookCli, Convert) {
    // A .km line is word, /phonetic/ and meaning, separated by tabs. An empty phonetic field
    // becomes empty brackets, and the GBK meaning is copied as it is.
    const std::string in = books.Write("list.km", "go\t/g2u/\tv. \xC8\xA5\r\nbe\t\tv.\r\n");
    const std::string outPath = tmp.File("new.dst");
    CliRun r = Wordbook(tmp, {"convert", in, outPath});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(tmp.Read("new.dst"), "go[g2u]v. \xC8\xA5\r\nbe[]v.\r\n");

    // A missing input exits with 1 and the message names the file.
    r = Wordbook(tmp, {"convert", tmp.File("missing.km"), tmp.File("missing.dst")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("missing.km"), std::string::npos);
}

TEST_F(WordbookCli, ImportExportRoundTripAndTheConvertersRefusal) {
    // An Anki export: note type and deck columns, HTML, a header line.
    const std::string anki = tmp.Write("anki.txt",
                                       "#separator:tab\n#html:true\n#notetype column:1\n"
                                       "#deck column:2\nBasic\tgre\tgo\tɡəʊ\tv. 去<br>&amp; x\n"
                                       "Basic\tgre\t\t\tno word\n");
    CliRun r = Wordbook(tmp, {"import", anki, books.File("anki.dst")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "1 entry, 1 line skipped (line 6)\n");
    EXPECT_EQ(books.Read("anki.dst"), "go[g2u]v. \xC8\xA5 & x\r\n");

    // Exporting gre and importing the result again must give the original file byte for byte.
    r = Wordbook(tmp, {"export", books.Path(), "gre", tmp.File("gre.tsv")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "3 entries\n");
    r = Wordbook(tmp, {"import", tmp.File("gre.tsv"), tmp.File("back.dst")});
    EXPECT_EQ(r.out, "3 entries, 0 lines skipped\n");
    EXPECT_EQ(tmp.Read("back.dst"), books.Read("gre.dst"));

    // UTF-8 given to the KM/WRD converter: refused, nothing written.
    r = Wordbook(tmp, {"convert", anki, tmp.File("garbled.dst")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("UTF-8"), std::string::npos) << r.err;
    EXPECT_TRUE(tmp.Read("garbled.dst").empty());

    // A GBK list given to the import: refused the same way.
    r = Wordbook(tmp, {"import", books.File("gre.dst"), tmp.File("x.dst")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("not UTF-8"), std::string::npos) << r.err;
    // Usage errors (a bad --columns value, a missing OUTPUT, an extra operand) exit with 2 rather
    // than 1.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"import", anki, tmp.File("x.dst"), "--columns", "w"},
             {"import", anki},
             {"export", books.Path(), "gre", "x", "y"}})
        EXPECT_EQ(Wordbook(tmp, args).code, 2) << testing::PrintToString(args);
}

// The marks live in known/<book>.known. With go and sing marked, only word 2 is left, so it
// repeats for all three turns.
TEST_F(WordbookCli, PlaySkipsTheKnownWordsOfTheFolder) {
    std::filesystem::create_directory(books.File("known"));
    books.Write("known/gre.known", "go\r\nsing\r\n");
    CliRun r = Wordbook(tmp, {"play", books.Path(), "gre", "--count", "3", "--skip-known"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "2\tabate\n2\tabate\n2\tabate\n");
    r = Wordbook(tmp, {"play", books.Path(), "gre", "--count", "2"});
    EXPECT_EQ(r.out, "3\tsing\n1\tgo\n");  // without the option as ever

    // When every word is marked there is nothing to play: the output is empty, the exit code is
    // still 0 and the reason goes to stderr.
    books.Write("known/gre.known", "go\r\nsing\r\nabate\r\n");
    r = Wordbook(tmp, {"play", books.Path(), "gre", "--random", "--skip-known"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("marked as known"), std::string::npos) << r.err;
    // The marks folder is no book.
    EXPECT_EQ(Wordbook(tmp, {"list", books.Path()}).out, "Alpha\ngre\n");
}

// The rows are play's "number\tword" pairs; with three words the order wraps from 3 back to 1.
TEST_F(WordbookCli, PlayCountsFromOneAsShowDoes) {
    // A fresh start (word 2 counts as shown) shows word 3 first, then wraps.
    CliRun r = Wordbook(tmp, {"play", books.Path(), "gre", "--count", "3"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "3\tsing\n1\tgo\n2\tabate\n");

    // The starting word is printed once more before play moves on, so go appears twice.
    r = Wordbook(tmp,
                 {"play", books.Path(), "gre", "--count", "4", "--index", "0", "--replay", "1"});
    // The pending repeat keeps 0, which is before the book: the last word.
    EXPECT_EQ(r.out, "3\tsing\n1\tgo\n1\tgo\n2\tabate\n");

    // --index 1 lies outside the range 2-2, and play stays on word 2.
    r = Wordbook(tmp,
                 {"play", books.Path(), "gre", "--count", "3", "--index", "1", "--range", "2-2"});
    EXPECT_EQ(r.out, "2\tabate\n2\tabate\n2\tabate\n");
    // Without --index a range starts at its first word, as a bookmark does.
    r = Wordbook(tmp, {"play", books.Path(), "gre", "--count", "3", "--range", "2-3"});
    EXPECT_EQ(r.out, "2\tabate\n3\tsing\n2\tabate\n");

    // With one word asked for, --random still prints go here.
    r = Wordbook(tmp, {"play", books.Path(), "gre", "--random", "--count", "1"});
    EXPECT_EQ(r.out, "1\tgo\n");

    // Book names match without regard to case: GRE finds gre.dst. A count of 0 prints nothing and
    // succeeds.
    r = Wordbook(tmp, {"play", books.Path(), "GRE", "--count", "0"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");

    // Whatever the options, each number play prints is the number show
    // gives that word, and --index I moves on from show's word I.
    std::vector<std::string> shown;
    // Keeps each show row up to its second tab, that is "number\tword", which is exactly the shape
    // of a play row.
    std::istringstream rows(Wordbook(tmp, {"show", books.Path(), "gre"}).out);
    for (std::string row; std::getline(rows, row);)
        shown.push_back(row.substr(0, row.find('\t', row.find('\t') + 1)));
    ASSERT_EQ(shown.size(), 3U);
    const std::vector<std::vector<std::string>> options = {{"--index", "1"},
                                                           {"--index", "2"},
                                                           {"--index", "3", "--replay", "2"},
                                                           {"--range", "1-2"},
                                                           {"--random"},
                                                           {"--range", "2-3", "--random"},
                                                           {"--index", "2", "--range", "1-3"}};
    for (const std::vector<std::string>& o : options) {
        std::vector<std::string> args = {"play", books.Path(), "gre", "--count", "7"};
        args.insert(args.end(), o.begin(), o.end());
        const CliRun p = Wordbook(tmp, args);
        ASSERT_EQ(p.code, 0) << p.err;
        std::istringstream played(p.out);
        int n = 0;
        for (std::string row; std::getline(played, row); ++n) {
            // stoul reads the leading number and stops at the tab, and each played row must then
            // equal show's row for that number.
            const std::size_t number = std::stoul(row);
            ASSERT_TRUE(number >= 1 && number <= shown.size()) << row;
            EXPECT_EQ(shown[number - 1], row) << testing::PrintToString(o);
        }
        EXPECT_EQ(n, 7);
        if (o[0] == "--index" && o.size() == 2) {
            EXPECT_EQ(p.out.substr(0, p.out.find('\n')),
                      shown[static_cast<std::size_t>(std::stoi(o[1])) % shown.size()]);
        }
    }
}

TEST_F(WordbookCli, BadArgumentsAndFiles) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // Usage errors exit with 2, while missing folders, books or files exit with 1. The smallest
    // int as --index is refused as a usage error.
    const Case cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"list", books.Path(), "x"}, 2},
        {{"show", books.Path(), "gre", "x"}, 2},
        {{"check"}, 2},
        {{"export", "gre"}, 2},
        {{"play", books.Path(), "gre", "--range", "0-2"}, 2},
        {{"play", books.Path(), "gre", "--range", "3-2"}, 2},
        {{"play", books.Path(), "gre", "--index", "-2147483648"}, 2},
        {{"convert", "a", "b", "--forced"}, 2},
        // One operand is BOOK, whatever it names.
        {{"show", books.Path()}, 1},
        {{"check", books.Path(), "missing"}, 1},
        {{"search", books.Path(), ""}, 2},
        {{"search", books.Path(), "go", "--fuzzy"}, 2},
        {{"play", books.Path(), "gre", "--count"}, 2},
        {{"play", books.Path(), "gre", "--count", "x"}, 2},
        {{"play", books.Path(), "gre", "--range", "5"}, 2},
        {{"list", books.File("missing")}, 1},
        {{"show", books.Path(), "missing"}, 1},
        {{"show", books.File("missing"), "gre"}, 1},
        {{"play", books.Path(), "missing"}, 1},
        {{"search", books.File("missing"), "go"}, 1},
    };
    // Whatever the failure, stdout stays empty and the message on stderr names the program.
    for (const Case& c : cases) {
        const CliRun r = Wordbook(tmp, c.args);
        EXPECT_EQ(r.code, c.code) << testing::PrintToString(c.args);
        EXPECT_EQ(r.out, "") << testing::PrintToString(c.args);
        EXPECT_NE(r.err.find("wordbook"), std::string::npos) << testing::PrintToString(c.args);
    }
    // --help goes to stdout and exits with 0.
    const CliRun help = Wordbook(tmp, {"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Usage: wordbook"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

// convert and import share the same guard: an existing OUTPUT is replaced only with --force.
TEST_F(WordbookCli, ConvertAndImportReplaceABookOnlyWithForce) {
    const std::string km = tmp.Write("list.km", "go\t/g2u/\tv. \xC8\xA5\r\n");
    const std::string tsv = tmp.Write("list.tsv", "abate\tv. 放弃\n");
    const std::string old = "old[]book\r\n";
    struct Case {
        std::vector<std::string> args;  // the command and its INPUT
        std::string written;
    };
    const Case cases[] = {
        {{"convert", km}, "go[g2u]v. \xC8\xA5\r\n"},
        {{"import", tsv}, "abate[]v. \xB7\xC5\xC6\xFA\r\n"},
    };
    for (const Case& c : cases) {
        // The old book is written again on each pass, since the previous pass replaced it.
        const std::string target = books.Write("gre.dst", old);
        std::vector<std::string> args = c.args;
        args.push_back(target);
        CliRun r = Wordbook(tmp, args);
        // Refusing exits with 1, names both --force and the target, and leaves the file untouched.
        EXPECT_EQ(r.code, 1) << c.args[0];
        EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(target), std::string::npos) << r.err;
        EXPECT_EQ(books.Read("gre.dst"), old) << c.args[0];

        args.push_back("--force");
        r = Wordbook(tmp, args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(books.Read("gre.dst"), c.written) << c.args[0];
        // A new book needs no --force.
        std::filesystem::remove(target);
        // Drops --force again after the target is removed, so the run writes a new book without
        // it.
        args.pop_back();
        EXPECT_EQ(Wordbook(tmp, args).code, 0) << c.args[0];
        EXPECT_EQ(books.Read("gre.dst"), c.written) << c.args[0];
    }
}

TEST_F(WordbookCli, CheckReportsBrokenLinesByNumber) {
    books.Write("broken.dst",
                "go[g2u]v. \xC8\xA5\r\n"           // 1: fine
                "abandon v. \xB7\xC5\xC6\xFA\r\n"  // 2: no brackets
                "[2'beit]v. x\r\n"                 // 3: empty word
                "\r\n"                             // 4: empty line
                "sing[siN]v. \x80\xFF\r\n"         // 5: not GBK
                "be]x[y\r\n"                       // 6: brackets swapped
                "tail[t]n. \xB7");                 // 7: cut character at the end
    CliRun r = Wordbook(tmp, {"check", books.Path(), "broken"});
    EXPECT_EQ(r.code, 1);
    // Each broken line prints its number, the problem and the line decoded, with U+FFFD for each
    // bad byte. Any broken line makes the exit code 1.
    EXPECT_EQ(r.out,
              "2\tno brackets\tabandon v. 放弃\n"
              "3\tempty word\t[2'beit]v. x\n"
              "4\tempty line\t\n"
              "5\tinvalid GBK at byte 13\tsing[siN]v. \uFFFD\uFFFD\n"
              "6\t\"]\" before \"[\"\tbe]x[y\n"
              "7\tinvalid GBK at byte 11\ttail[t]n. \uFFFD\n"
              "7 lines, 6 broken\n");

    r = Wordbook(tmp, {"check", books.Path(), "gre"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "3 lines, 0 broken\n");
    // A UTF-8 book (with its byte order mark) is checked as UTF-8.
    books.Write("utf8.dst", "\xEF\xBB\xBFgo[g2u]v. 去\nbad[]\xE5\xBB\n");
    r = Wordbook(tmp, {"check", books.Path(), "utf8"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "2\tinvalid UTF-8 at byte 6\tbad[]\uFFFD\uFFFD\n2 lines, 1 broken\n");
}

// A copy of the tool in a folder layout of its own, with the environment
// it runs in.
class WordbookLayout : public WordbookCli {
  protected:
    // The copy's place in the tree decides which folders the tool uses; owner_all makes the copy
    // executable.
    std::string Install(const std::string& binFolder) {
        std::filesystem::create_directories(root.File(binFolder));
        const std::string bin = root.File(binFolder + "/wordbook");
        std::filesystem::copy_file(WORDBOOK_BIN, bin);
        std::filesystem::permissions(bin, std::filesystem::perms::owner_all);
        return bin;
    }
    // The learner's folder becomes root/xdg/wordlark, and nothing from the real home directory is
    // read.
    CliRun Run(const std::string& bin, const std::vector<std::string>& args) {
        return RunCli(tmp, bin, args,
                      {"HOME=" + root.File("home"), "XDG_DATA_HOME=" + root.File("xdg")});
    }
    wl::test::TempDir root;
};

// Installed under usr/bin, the tool reads the shipped books from usr/share/wordlark.
TEST_F(WordbookLayout, WithoutDirInstalledUsesTheShippedAndTheLearnersBooks) {
    const std::string bin = Install("usr/bin");
    std::filesystem::create_directories(root.File("usr/share/wordlark"));
    std::filesystem::create_directories(root.File("xdg/wordlark/known"));
    root.Write("usr/share/wordlark/cet4.dst", "able[eibl]a. cet4\r\n");
    root.Write("usr/share/wordlark/gre.dst", "go[g2u]shipped\r\n");
    root.Write("xdg/wordlark/GRE.dst", "go[g2u]own\r\nbe[bi:]own\r\n");
    root.Write("xdg/wordlark/mine.dst", "go[g2u]mine\r\nbe[bi:]mine\r\n");
    root.Write("xdg/wordlark/known/mine.known", "go\r\n");

    // list merges both folders: GRE keeps the learner's spelling and replaces the shipped gre.
    CliRun r = Run(bin, {"list"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "cet4\nGRE\nmine\n");
    // The learner's book wins over the shipped one of the same name.
    EXPECT_EQ(Run(bin, {"show", "gre"}).out, "1\tgo\tgəu\town\n2\tbe\tbi:\town\n");
    EXPECT_EQ(Run(bin, {"search", "go", "--exact"}).out,
              "1\tgo\tgəu\town\tGRE\n2\tgo\tgəu\tmine\tmine\n");
    // Known words come from the learner's folder.
    EXPECT_EQ(Run(bin, {"play", "mine", "--skip-known", "--count", "2"}).out, "2\tbe\n2\tbe\n");
    // The count word is singular for one line.
    EXPECT_EQ(Run(bin, {"check", "cet4"}).out, "1 line, 0 broken\n");
    r = Run(bin, {"export", "mine", tmp.File("mine.tsv")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(tmp.Read("mine.tsv").find("be\tbi:\tmine"), std::string::npos)
        << tmp.Read("mine.tsv");
    // A folder argument still means that folder alone.
    EXPECT_EQ(Run(bin, {"list", root.File("usr/share/wordlark")}).out, "cet4\ngre\n");
    EXPECT_EQ(Run(bin, {"show", root.File("usr/share/wordlark"), "gre"}).out,
              "1\tgo\tgəu\tshipped\n");

    // Without any learner's folder: the shipped books alone.
    std::filesystem::remove_all(root.File("xdg"));
    EXPECT_EQ(Run(bin, {"list"}).out, "cet4\ngre\n");
    // Without the shipped folder: an error that names it.
    std::filesystem::remove_all(root.File("usr/share"));
    // Without the shipped folder, list exits with 1 and the message names the folder it looked
    // for.
    r = Run(bin, {"list"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("usr/share/wordlark"), std::string::npos) << r.err;
}

// A binary in any other folder takes the data folder beside it as its only book folder and ignores
// XDG_DATA_HOME. With be marked, only go is played.
TEST_F(WordbookLayout, WithoutDirPortableUsesTheDataFolderBesideIt) {
    const std::string bin = Install("portable");
    std::filesystem::create_directories(root.File("portable/data/known"));
    std::filesystem::create_directories(root.File("xdg/wordlark"));
    root.Write("portable/data/gre.dst", "go[g2u]portable\r\nbe[bi:]portable\r\n");
    root.Write("portable/data/known/gre.known", "be\r\n");
    root.Write("xdg/wordlark/own.dst", "go[g2u]own\r\n");  // not the portable program's
    EXPECT_EQ(Run(bin, {"list"}).out, "gre\n");
    EXPECT_EQ(Run(bin, {"play", "gre", "--count", "2", "--skip-known"}).out, "1\tgo\n1\tgo\n");
}

// The manual page is the help text's: built from it, and naming every
// command and option the help names.
TEST(WordbookManPage, IsBuiltFromTheHelpTextAndNamesEverything) {
    // The --man output must match the built page byte for byte; the rendering part runs only when
    // groff is on the PATH.
    wl::test::TempDir tmp;
    const CliRun man = Wordbook(tmp, {"--man"});
    ASSERT_EQ(man.code, 0);
    EXPECT_EQ(wl::test::ReadBytes(WORDBOOK_MAN_PAGE), man.out);

    if (std::system("command -v groff >/dev/null") != 0) GTEST_SKIP() << "no groff";
    // The page as man shows it, without hyphenation.
    tmp.Write("wordbook.1", ".nh\n.hy 0\n" + man.out);
    // -ww enables every groff warning, so an empty stderr means the page raised none.
    const CliRun shown =
        RunCli(tmp, "/bin/sh",
               {"-c", "groff -k -man -Tutf8 -ww -P-cbou " + Quote(tmp.File("wordbook.1"))});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_EQ(shown.err, "");  // no warning

    const std::string help = Wordbook(tmp, {"--help"}).out;
    std::set<std::string> names;  // the commands and options of the help
    std::istringstream lines(help);
    bool commands = false;  // in the list of commands
    for (std::string line; std::getline(lines, line);) {
        // A "Commands:" line starts the command list and the next blank line ends it.
        if (line == "Commands:" || line.empty()) commands = line == "Commands:";
        // A command line is two spaces and then a lowercase letter. The name runs up to the next
        // space, so "  show BOOK" gives "wordbook show".
        if (commands && line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] >= 'a' &&
            line[2] <= 'z')
            names.insert("wordbook " + line.substr(2, line.find(' ', 2) - 2));
        // Each "--" followed by letters, digits or dashes is an option, such as --skip-known. A
        // bare "--" is skipped because end stays at at + 2.
        for (std::size_t at = line.find("--"); at != std::string::npos;
             at = line.find("--", at + 2)) {
            std::size_t end = at + 2;
            while (end < line.size() &&
                   (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '-'))
                ++end;
            if (end > at + 2) names.insert(line.substr(at, end - at));
        }
    }
    // The lower bound makes the check fail if the help parsing finds too few names, rather than
    // passing on an almost empty set.
    EXPECT_GE(names.size(), 18U) << testing::PrintToString(names);
    for (const std::string& name : names)
        EXPECT_NE(shown.out.find(name), std::string::npos) << name;
}

}  // namespace
