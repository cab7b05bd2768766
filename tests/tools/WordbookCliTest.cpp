#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "support/TempDir.h"

namespace {

struct CliRun {
    int code = -1;
    std::string out;
    std::string err;
};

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

CliRun Wordbook(const wl::test::TempDir& tmp, const std::vector<std::string>& args) {
    std::string cmd = Quote(WORDBOOK_BIN);
    for (const std::string& a : args) cmd += " " + Quote(a);
    cmd += " 2>" + Quote(tmp.File("stderr.txt"));
    CliRun r;
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = tmp.Read("stderr.txt");
    return r;
}

class WordbookCli : public testing::Test {
  protected:
    void SetUp() override {
        // GBK: 去 = C8A5, 放弃 = B7C5 C6FA.
        books.Write("gre.dst",
                    "go[g2u]v. \xC8\xA5\r\nabate[2'beit]v. \xB7\xC5\xC6\xFA\r\nsing[siN]v. x\r\n");
        books.Write("Alpha.DST", "go[g2u]first\r\n");
        books.Write(".hidden.dst", "go[g2u]hidden\r\n");
    }
    wl::test::TempDir books;
    wl::test::TempDir tmp;
};

TEST_F(WordbookCli, ListAndShow) {
    CliRun r = Wordbook(tmp, {"list", books.Path()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Alpha\ngre\n");
    EXPECT_EQ(r.err, "");

    r = Wordbook(tmp, {"show", books.Path(), "gre"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "1\tgo\tgəu\tv. 去\n2\tabate\tə'beit\tv. 放弃\n3\tsing\tsiŋ\tv. x\n");
}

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
        r = Wordbook(tmp, {"search", books.Path(), "--", text});
        EXPECT_EQ(r.code, 0) << text;
        EXPECT_EQ(r.out, "") << text;
    }
    r = Wordbook(tmp, {"search", "--exact", books.Path(), "--", "go"});
    EXPECT_EQ(r.out, "1\tgo\tgəu\tfirst\tAlpha\n2\tgo\tgəu\tv. 去\tgre\n");
}

TEST_F(WordbookCli, Convert) {
    const std::string in = books.Write("list.km", "go\t/g2u/\tv. \xC8\xA5\r\nbe\t\tv.\r\n");
    const std::string outPath = tmp.File("new.dst");
    CliRun r = Wordbook(tmp, {"convert", in, outPath});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(tmp.Read("new.dst"), "go[g2u]v. \xC8\xA5\r\nbe[]v.\r\n");

    r = Wordbook(tmp, {"convert", tmp.File("missing.km"), outPath});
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
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"import", anki, tmp.File("x.dst"), "--columns", "w"},
             {"import", anki},
             {"export", books.Path(), "gre"}})
        EXPECT_EQ(Wordbook(tmp, args).code, 2) << testing::PrintToString(args);
}

TEST_F(WordbookCli, PlaySkipsTheKnownWordsOfTheFolder) {
    std::filesystem::create_directory(books.File("known"));
    books.Write("known/gre.known", "go\r\nsing\r\n");
    CliRun r = Wordbook(tmp, {"play", books.Path(), "gre", "--count", "3", "--skip-known"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "1\tabate\n1\tabate\n1\tabate\n");
    r = Wordbook(tmp, {"play", books.Path(), "gre", "--count", "2"});
    EXPECT_EQ(r.out, "2\tsing\n0\tgo\n");  // without the option as ever

    books.Write("known/gre.known", "go\r\nsing\r\nabate\r\n");
    r = Wordbook(tmp, {"play", books.Path(), "gre", "--random", "--skip-known"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("marked as known"), std::string::npos) << r.err;
    // The marks folder is no book.
    EXPECT_EQ(Wordbook(tmp, {"list", books.Path()}).out, "Alpha\ngre\n");
}

TEST_F(WordbookCli, Play) {
    // A fresh start (index 1) shows word 2 first, then wraps.
    CliRun r = Wordbook(tmp, {"play", books.Path(), "gre", "--count", "3"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "2\tsing\n0\tgo\n1\tabate\n");

    r = Wordbook(tmp,
                 {"play", books.Path(), "gre", "--count", "4", "--index", "-1", "--replay", "1"});
    // The pending repeat keeps -1, which is before the book: the last word.
    EXPECT_EQ(r.out, "2\tsing\n0\tgo\n0\tgo\n1\tabate\n");

    r = Wordbook(tmp,
                 {"play", books.Path(), "gre", "--count", "3", "--index", "0", "--range", "1-2"});
    EXPECT_EQ(r.out, "1\tabate\n1\tabate\n1\tabate\n");

    r = Wordbook(tmp, {"play", books.Path(), "gre", "--random", "--count", "1"});
    EXPECT_EQ(r.out, "0\tgo\n");

    r = Wordbook(tmp, {"play", books.Path(), "GRE", "--count", "0"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(WordbookCli, BadArgumentsAndFiles) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const Case cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"list"}, 2},
        {{"show", books.Path()}, 2},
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
    for (const Case& c : cases) {
        const CliRun r = Wordbook(tmp, c.args);
        EXPECT_EQ(r.code, c.code) << testing::PrintToString(c.args);
        EXPECT_EQ(r.out, "") << testing::PrintToString(c.args);
        EXPECT_NE(r.err.find("wordbook"), std::string::npos) << testing::PrintToString(c.args);
    }
    const CliRun help = Wordbook(tmp, {"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Usage: wordbook"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

}  // namespace
