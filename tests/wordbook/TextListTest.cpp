/*
 * Tests the text list import, which reads UTF-8 notes separated by tabs or commas and writes GBK
 * book lines of the form word[code]meaning ending in CRLF. It also covers the helpers HtmlToText
 * and IpaToPhoneticCode, the export back to a tab-separated file, and the refusal of evidently
 * UTF-8 input by ConvertWordList. The last test loads and searches books that begin with a UTF-8
 * byte order mark. An import result carries the book text, the entry and skip counts and the
 * 1-based input lines skipped. The file variants throw WordListFormatError or IoError and then
 * leave the target untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Errors.h"
#include "base/Gbk.h"
#include "base/GbkCodec.h"
#include "support/TempDir.h"
#include "wordbook/Phonetic.h"
#include "wordbook/TextEncoding.h"
#include "wordbook/TextListExport.h"
#include "wordbook/TextListImport.h"
#include "wordbook/WordListConvert.h"
#include "wordbook/WordStore.h"

namespace wl {
namespace {

// The book line of a UTF-8 entry, as the import writes it.
std::string BookLine(const std::string& word, const std::string& code, const std::string& meaning) {
    // Only word and meaning are converted to GBK; the code is ASCII and passes unchanged.
    return Utf8ToGbk(word) + "[" + code + "]" + Utf8ToGbk(meaning) + "\r\n";
}

// As Anki writes "Notes in Plain Text" with note type, deck and tags.
const char* const kAnkiExport =
    "#separator:tab\n"
    "#html:true\n"
    "#notetype column:1\n"
    "#deck column:2\n"
    "#tags column:6\n"
    "Basic\tCET4\tabandon\t/əˈbændən/\tv. 放弃<br>n. 放任&amp;纵情 [sound:abandon.mp3]\tverb\n"
    "Basic\tCET4\tthink\tθɪŋk\t\"<div>想；</div>\n<div>认为</div>\"\t\n"
    "Basic\tCET4\t&lt;tag&gt;\t\t标签\t\n"
    "Basic\tCET4\t\t\t没有单词\t\n"
    "Basic\tCET4\tnaïve\tnaɪˈiːv\t天真的\t\n";

TEST(ImportTextList, AnkiExportWithMetaColumnsHtmlAndQuotedLines) {
    // The '#' lines are directives. The note type, deck and tags columns are dropped, leaving
    // word, IPA and meaning.
    const ImportResult r = ImportTextList(kAnkiExport);
    // In the meaning, <br> and div boundaries become blanks, &amp; becomes &, and the sound
    // reference goes together with the blank before it. /əˈbændən/ loses its slashes and becomes
    // "2'b9nd2n".
    EXPECT_EQ(r.book, BookLine("abandon", "2'b9nd2n", "v. 放弃 n. 放任&纵情") +
                          BookLine("think", "5iNk", "想； 认为") + BookLine("<tag>", "", "标签") +
                          BookLine("naïve", "nai'i:v", "天真的"));
    EXPECT_EQ(r.entries, 4);
    EXPECT_EQ(r.skipped, 1);
    // The quoted meaning of "think" spans lines 7 and 8.
    EXPECT_EQ(r.skippedLines, std::vector<std::int64_t>{10});
    EXPECT_EQ(ImportSummary(r), "4 entries, 1 line skipped (line 10)");
}

TEST(ImportTextList, CsvWithBomHeaderAndLinesThatCannotBeUsed) {
    const std::string csv =
        "\xEF\xBB\xBF"
        "Meaning,Word,IPA\r\n"
        "苹果,apple,ˈæpl\r\n"
        "\"一个,两个\",\"say \"\"hi\"\"\",\r\n"
        "\r\n"
        "只有一列\r\n"  // no word column
        "括号,a[b],\r\n"
        "音标,odd,[ə]]\r\n"
        "未闭合,\"broken,x\r\n"
        "最后,last,lɑːst\r\n";
    const ImportResult r = ImportTextList(csv);
    // The BOM is dropped, and the header row only names the columns, so the meaning may come
    // first. Doubled quotes in a quoted field become one, and an empty IPA gives an empty code.
    EXPECT_EQ(r.book, BookLine("apple", "'9pl", "苹果") + BookLine("say \"hi\"", "", "一个,两个") +
                          BookLine("last", "la:st", "最后"));
    EXPECT_EQ(r.skipped, 4);
    EXPECT_EQ(r.skippedLines, (std::vector<std::int64_t>{5, 6, 7, 8}));
}

TEST(ImportTextList, ColumnsByFieldCountOrByOption) {
    const std::string tsv = "go\tgəu\t去\textra\nbe\t是\nalone\n";
    struct Case {
        ImportColumns columns;
        std::string book;
        std::int64_t skipped;
    };
    // Auto reads four fields as word, IPA, meaning and an ignored extra, two fields as word and
    // meaning, and skips a single field. WordMeaning keeps "gəu" as the meaning.
    // WordPhoneticMeaning skips "be" for lack of a third field.
    const Case cases[] = {
        {ImportColumns::Auto, BookLine("go", "g2u", "去") + BookLine("be", "", "是"), 1},
        {ImportColumns::WordMeaning, BookLine("go", "", "gəu") + BookLine("be", "", "是"), 1},
        {ImportColumns::WordPhoneticMeaning, BookLine("go", "g2u", "去"), 2},
    };
    for (const Case& c : cases) {
        // The second option member turns HTML conversion on; the comma case below passes false.
        const ImportResult r = ImportTextList(tsv, ImportOptions{c.columns, true});
        EXPECT_EQ(r.book, c.book) << static_cast<int>(c.columns);
        EXPECT_EQ(r.skipped, c.skipped) << static_cast<int>(c.columns);
    }
    // Without a tab in the first line a comma separates; HTML can be left as it is.
    EXPECT_EQ(ImportTextList("a,<b>x</b> &amp;\n", ImportOptions{ImportColumns::Auto, false}).book,
              BookLine("a", "", "<b>x</b> &amp;"));
}

TEST(ImportTextList, InputThatIsNoUtf8TextIsRefusedAndNothingIsWritten) {
    test::TempDir dir;
    // GBK bytes of 放弃: no UTF-8.
    EXPECT_THROW(ImportTextList("go\t\xB7\xC5\xC6\xFA\n"), WordListFormatError);

    dir.Write("book.dst", "keep\r\n");
    const std::string gbk = dir.Write("gbk.txt", "go\t\xB7\xC5\xC6\xFA\n");
    const std::string nothing = dir.Write("nothing.txt", "one\ntwo\n");
    EXPECT_THROW(ImportTextListFile(gbk, dir.File("book.dst")), WordListFormatError);
    // Both lines of this file have a single field and are skipped, so a file with no entry is
    // refused too.
    EXPECT_THROW(ImportTextListFile(nothing, dir.File("book.dst")), WordListFormatError);
    EXPECT_THROW(ImportTextListFile(dir.File("missing.txt"), dir.File("book.dst")), IoError);
    EXPECT_EQ(dir.Read("book.dst"), "keep\r\n");
    // Exactly the three written files remain: no output or scratch file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

TEST(HtmlToText, TagsEntitiesAndWhatLooksLikeThemButIsNot) {
    // Only real tags, known entities, valid code points and closed sound references are replaced.
    // Breaks and block boundaries become a blank, inline tags vanish, and a stray "<" or "&" stays
    // as written.
    const std::pair<std::string, std::string> cases[] = {
        {"a<br>b<br/>c", "a b c"},
        {"<div>x</div><div>y</div>z", "x y z"},
        {"<b>bold</b> <span style=\"c\">s</span>", "bold s"},
        {"&amp;&lt;&gt;&quot;&#39;&#x4E00;&nbsp;", "&<>\"'一 "},
        {"R&D a<b 1 < 2 &unknown; &#0; &#xD800;", "R&D a<b 1 < 2 &unknown; &#0; &#xD800;"},
        {"x[sound:a.mp3]y [sound:open", "xy [sound:open"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HtmlToText(in), out) << in;
}

TEST(IpaToPhoneticCode, ExpressibleSymbolsBecomeTheCodeOthersNothing) {
    // A digit or capital in the IPA is refused because the code would decode it as a symbol:
    // DecodePhonetic turns "2" into "E". "1" maps to itself and so passes.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"ʌəɔɜθʃʒðæŋ", "023456789N"},
        {"ˈæbəˌreɪʃən", "'9b2,rei62n"},
        {"ɡʊd lɑːst ɹɛd", "gud la:st red"},
        {"1 abc", "1 abc"},
        {"ʔ", std::nullopt},          // not in the table
        {"a2", std::nullopt},         // a digit would be read as a symbol
        {"Ab", std::nullopt},         // so would the capital
        {"e\xCC\x83", std::nullopt},  // a combining mark
    };
    for (const auto& [ipa, code] : cases) EXPECT_EQ(IpaToPhoneticCode(ipa), code) << ipa;
}

TEST(ExportTextList, RoundTripThroughImportGivesTheSameBook) {
    test::TempDir dir;
    // GBK entries with a tab and quotes in meanings, a word starting with
    // "#", the long mark and both stress marks.
    const std::string book =
        "abate[2'beit]v. \xB7\xC5\xC6\xFA\r\n"
        "#tag[]say \"x\"\tnow\r\n"
        "aberration[,9b2'rei62n]n. \xC8\xA5\r\n"
        "go[g2u:]\r\n"
        "sing[siN]\"q\r\n";
    // LoadBook gives decoded phonetics ("2'beit" as "E'beit"), and the export writes them as IPA.
    // The import must therefore map them back to the same code.
    dir.Write("a.dst", book);
    WordStore store(dir.Path());
    StringList w, p, m;
    store.LoadBook("a", w, p, m);
    EXPECT_EQ(ExportTextListFile(dir.File("a.tsv"), w, p, m), 5U);
    const std::string tsv = dir.Read("a.tsv");
    // The header fixes tab separation and plain text and names the columns. "#tag" is quoted so it
    // is not read as a directive, and a meaning holding a tab or quotes is quoted with its quotes
    // doubled.
    EXPECT_EQ(tsv.substr(0, tsv.find("aberration")),
              "#separator:tab\n#html:false\n#columns:Word\tPhonetic\tMeaning\n"
              "abate\tə'beit\tv. 放弃\n\"#tag\"\t\t\"say \"\"x\"\"\tnow\"\n");
    const ImportResult r = ImportTextListFile(dir.File("a.tsv"), dir.File("b.dst"));
    EXPECT_EQ(r.entries, 5);
    EXPECT_EQ(r.skipped, 0);
    // Reimporting yields the original bytes, CRLF included.
    EXPECT_EQ(dir.Read("b.dst"), book);
}

TEST(ConvertWordList, EvidentUtf8IsRefusedGbkAndAmbiguousInputConverted) {
    test::TempDir dir;
    struct Case {
        std::string input;
        bool refused;
    };
    // IsEvidentlyUtf8 is true for exactly the refused inputs. Input that also reads as GBK, or is
    // not UTF-8 throughout, is converted.
    const Case cases[] = {
        {"\xEF\xBB\xBFgo\t\tv.\r\n", true},                   // a UTF-8 byte order mark
        {"think\t\t想\r\n", true},                            // UTF-8 with no GBK reading
        {"think\t\t想；认为\r\n", false},                     // reads as both: taken as GBK
        {"abate\t/2'beit/\tv. \xB7\xC5\xC6\xFA\r\n", false},  // GBK
        {"go\t\tv.\r\n", false},                              // ASCII
        {"go\t\t\xE4\xB8\x80\r\nbad\t\t\xFF\r\n", false},     // not UTF-8 as a whole
    };
    for (const Case& c : cases) {
        const std::string in = dir.Write("list.km", c.input);
        const std::string out = dir.File("out.dst");
        // The output is removed first, so the existence checks see only this case's result.
        std::filesystem::remove(out);
        if (c.refused) {
            EXPECT_THROW(ConvertWordList(in, out), WordListFormatError) << c.input;
            EXPECT_FALSE(std::filesystem::exists(out)) << c.input;
        } else {
            EXPECT_NO_THROW(ConvertWordList(in, out)) << c.input;
            EXPECT_TRUE(std::filesystem::exists(out)) << c.input;
        }
        EXPECT_EQ(IsEvidentlyUtf8(c.input), c.refused) << c.input;
    }
}

// Records every hit of a search.
struct Hits : SearchSink {
    // Joins word, meaning and book so a whole hit compares as one string; status is ignored.
    void AddRow(const SearchHit& h) override {
        rows.push_back(h.word + "|" + h.meaning + "|" + h.book);
    }
    void SetStatus(const std::string&) override {}
    std::vector<std::string> rows;
};

TEST(Utf8Book, AByteOrderMarkMakesABookUtf8HeldAsGb18030) {
    test::TempDir dir;
    // u.dst begins with a byte order mark, holds UTF-8 text and mixes CRLF and LF endings.
    dir.Write("u.dst", "\xEF\xBB\xBFgo[g2u]v. 去\r\nsmile[smail]n. 微笑 😊\nlast[]末\n");
    dir.Write("g.dst", "go[g2u]v. \xC8\xA5\r\n");
    WordStore store(dir.Path());
    StringList w, p, m;
    store.LoadBook("u", w, p, m);
    EXPECT_EQ(w, (StringList{"go", "smile", "last"}));
    EXPECT_EQ(p, (StringList{"gEu", "smail", ""}));
    EXPECT_EQ(m, (StringList{"v. \xC8\xA5", Utf8ToGbk("n. 微笑 😊"), Utf8ToGbk("末")}));
    // Nothing lost, where the system converts GB18030's four-byte forms
    // (Wine's plain GBK code page turns the emoji into "?").
    if (SystemGbkCodec().HasFourByteForms()) {
        EXPECT_EQ(GbkToUtf8(m[1]), "n. 微笑 😊");
    }

    Hits hits;
    // The GBK text hits both books in catalogue order, g before u, so the UTF-8 book is matched
    // after conversion.
    store.SearchBooks("v. \xC8\xA5", false, hits);
    EXPECT_EQ(hits.rows, (std::vector<std::string>{"go|v. \xC8\xA5|g", "go|v. \xC8\xA5|u"}));
    Hits exact;
    // Exact "last" matches the line with an empty code, and the meaning comes back converted.
    store.SearchBooks("last", true, exact);
    EXPECT_EQ(exact.rows, (std::vector<std::string>{"last|" + Utf8ToGbk("末") + "|u"}));
}

}  // namespace
}  // namespace wl
