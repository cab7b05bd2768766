/*
 * Checks CaptureDict, which looks a captured word up in two files. english.dat holds fixed 28-byte
 * records: a word, two part-of-speech codes and a signed little-endian offset. chinese.dat holds
 * the meaning texts, each ended by '#'. Open builds a letter index from the records, and LookUp
 * scans only the range of the word's first letter, or record 0 for a non-letter, for the first
 * word that starts with the input ignoring case. The meaning shown gets labels from the codes, and
 * bad offsets, unended texts and files that shrink after Open raise IoError.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "CaptureTestSupport.h"
#include "base/Errors.h"
#include "capture/CaptureDict.h"

namespace wl::test {
namespace {

class CaptureDictTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The entries are written in the order given. The index values checked below follow from
        // it: 'a' starts at 2, 'b' at 5, 'c' at 7, 'y' at 11 and 'z' at 12; Back's code 'x' is not
        // a known label.
        WriteDictionary(dir, {
                                 {"1st", 'n', 0, G("第一")},
                                 {"1nd", 'n', 0, G("第二")},
                                 {"Abandon", 'v', 'n', G("放弃；$放任")},
                                 {"abandonment", 'n', 0, G("放弃")},
                                 {"abate", 'v', 0, G("减轻")},
                                 {"Back", 'x', 0, G("后面")},
                                 {"be", 'v', 0, G("是")},
                                 {"cat", 'n', 0, G("猫")},
                                 {"cow", 'n', 0, G("奶$牛")},
                                 {"crab", 'v', 'a', G("抓")},
                                 {"cup", 'n', 0, G("#杯")},
                                 {"yes", 'd', 0, G("是的")},
                                 {"zeal", 'n', 0, G("热情")},
                                 {"Zero", 'n', 0, G("零")},
                             });
        dict.Open(dir.File("english.dat"), dir.File("chinese.dat"));
    }

    TempDir dir;
    CaptureDict dict;
};

TEST_F(CaptureDictTest, LetterIndexIsBuiltFromTheFile) {
    EXPECT_EQ(dict.RecordCount(), 14);
    EXPECT_EQ(dict.LetterIndex('a'), 2);
    EXPECT_EQ(dict.LetterIndex('b'), 5);
    EXPECT_EQ(dict.LetterIndex('c'), 7);
    // Letters without records start at the next letter that has some.
    EXPECT_EQ(dict.LetterIndex('d'), 11);
    EXPECT_EQ(dict.LetterIndex('x'), 11);
    EXPECT_EQ(dict.LetterIndex('y'), 11);
    EXPECT_EQ(dict.LetterIndex('z'), 12);
    // Anything outside 'a' to 'z', 'A' included, gives 0.
    EXPECT_EQ(dict.LetterIndex('1'), 0);
    EXPECT_EQ(dict.LetterIndex('A'), 0);
}

TEST_F(CaptureDictTest, LookupShowsFirstMatchInFileOrder) {
    struct Case {
        std::string word, shown, meaning;
    };
    // The first record in file order whose word starts with the input, ignoring case, wins. '$'
    // splits the text only when there is a second code, and is dropped otherwise.
    const Case cases[] = {
        {"ABANDON", "Abandon", G("v. 放弃；n. 放任")},  // fold, two groups
        {"aban", "Abandon", G("v. 放弃；n. 放任")},     // a prefix: first record wins
        {"abandonM", "abandonment", G("n. 放弃")},
        {"abaT", "abate", G("v. 减轻")},
        {"b", "Back", G("后面")},      // unknown code: no label
        {"cup", "cup", G("n. #杯")},   // "#" as first byte of the text
        {"cow", "cow", G("n. 奶牛")},  // "$" with no second code
        {"crab", "crab", G("v. 抓")},  // second code without "$"
        {"ye", "yes", G("adv. 是的")},
        {"zer", "Zero", G("n. 零")},  // "z" runs to the last record
        {"1s", "1st", G("n. 第一")},  // non-letter: record 0
    };
    for (const auto& c : cases) {
        RecordingDisplay d;
        dict.LookUp(c.word, d);
        EXPECT_EQ(d.word, c.shown) << c.word;
        EXPECT_EQ(d.meaning, c.meaning) << c.word;
        // Width 50 and one layout mark a found word.
        EXPECT_EQ(d.width, 50) << c.word;
        EXPECT_EQ(d.layouts, 1) << c.word;
    }
}

TEST_F(CaptureDictTest, NoMatchDoublesTheWordLabel) {
    // "1n" shows that non-letters look at record 0 alone. "cz" shows that a letter's range runs up
    // to and including the next letter's first record.
    const std::string words[] = {
        "1n",                     // record 1 would match, only record 0 is examined
        "~ab",                    // punctuation: record 0 only
        "dog",                    // letter without records
        "cz",                     // "c" range takes in "yes", which cannot match
        "abandonmentabandonmen",  // 21 bytes never match
    };
    for (const auto& w : words) {
        RecordingDisplay d;
        dict.LookUp(w, d);
        EXPECT_EQ(d.word, w);
        EXPECT_EQ(d.meaning, "");
        // With no match, the input word is shown with an empty meaning and the width doubles to
        // 100.
        EXPECT_EQ(d.width, 100) << w;
        EXPECT_EQ(d.layouts, 1) << w;
    }
}

TEST_F(CaptureDictTest, EmptyWordClearsLabelsWithoutLayout) {
    RecordingDisplay d;
    // An empty word clears both labels and skips layout, which leaves the width at 50.
    dict.LookUp("", d);
    EXPECT_EQ(d.word, "");
    EXPECT_EQ(d.meaning, "");
    EXPECT_EQ(d.layouts, 0);
    EXPECT_EQ(d.width, 50);
}

TEST(CaptureDictRanges, TrailingLettersWithoutRecordsAndEmptyFile) {
    TempDir dir;
    WriteDictionary(dir, {{"apple", 'n', 0, "x"}, {"yak", 'n', 0, "y"}});
    CaptureDict dict;
    dict.Open(dir.File("english.dat"), dir.File("chinese.dat"));
    // 'z' has no records, so its start is the record count, 2.
    EXPECT_EQ(dict.LetterIndex('z'), 2);

    RecordingDisplay yak;
    dict.LookUp("yak", yak);  // "y" ends at the last record, not past it
    EXPECT_EQ(yak.word, "yak");

    RecordingDisplay zoo;
    // 'z' starts past the last record, so nothing is scanned. The input is shown, the meaning is
    // cleared and no layout runs.
    dict.LookUp("zoo", zoo);  // empty range: labels cleared, no layout
    EXPECT_EQ(zoo.word, "zoo");
    EXPECT_EQ(zoo.layouts, 0);
    EXPECT_EQ(zoo.width, 50);

    // Empty files replace the earlier ones and are reopened. With zero records, no lookup reaches
    // layout.
    WriteDictionary(dir, {});
    dict.Open(dir.File("english.dat"), dir.File("chinese.dat"));
    for (const std::string w : {"abc", "1", "zed"}) {
        RecordingDisplay d;
        dict.LookUp(w, d);
        EXPECT_EQ(d.layouts, 0) << w;
    }
}

TEST(CaptureDictRanges, LongRunIsScannedToItsEnd) {
    // More records in one letter's run than are read at once.
    std::vector<RawEntry> entries;
    // 9000 records under 'a' are more than one read takes in, so the scan must go past its first
    // batch to reach "Abc" at index 9000.
    for (int i = 0; i < 9000; ++i)
        entries.push_back({"aa" + std::to_string(10000 + i), 'n', 0, "x"});
    entries.push_back({"Abc", 'n', 0, "found"});
    entries.push_back({"bee", 'n', 0, "b"});
    TempDir dir;
    WriteDictionary(dir, entries);
    CaptureDict dict;
    dict.Open(dir.File("english.dat"), dir.File("chinese.dat"));
    // "aa18999" is the last generated word in the run.
    for (const std::string w : {"abc", "aa18999"}) {
        RecordingDisplay d;
        dict.LookUp(w, d);
        EXPECT_EQ(d.word, w == "abc" ? "Abc" : w);
        EXPECT_EQ(d.meaning, w == "abc" ? "n. found" : "n. x");
    }
    RecordingDisplay prefix;
    dict.LookUp("ab", prefix);
    EXPECT_EQ(prefix.word, "Abc");
    RecordingDisplay none;
    dict.LookUp("abd", none);  // the run and the next letter's first record, no match
    EXPECT_EQ(none.width, 100);
}

TEST(CaptureDictCorrupt, BadFilesRaiseIoError) {
    struct Case {
        const char* what;
        std::vector<RawEntry> entries;
        std::string chinese;  // replaces chinese.dat when set
        std::string shown;    // the word label after the error
    };
    // A record that matched shows its word before its meaning is read.
    const Case cases[] = {
        {"negative offset", {{"abc", 'n', 0, "", true, -5}}, "text#", "abc"},
        {"offset at the end", {{"abc", 'n', 0, "", true, 5}}, "text#", "abc"},
        {"offset far out", {{"abc", 'n', 0, "", true, 0x7FFFFFFF}}, "text#", "abc"},
        {"no closing #", {{"abc", 'n', 0, "", true, 0}}, "text without end", "abc"},
        {"only a #", {{"abc", 'n', 0, "", true, 0}}, "#", "abc"},
        {"empty chinese.dat", {{"abc", 'n', 0, "", true, 0}}, "", "abc"},
    };
    // Offsets -5 and 5 fall outside or at the end of the 5-byte "text#", and 0x7FFFFFFF is far
    // beyond it. Offset 0 meets text with no '#', an empty file, or a lone '#' that gives an empty
    // text, and every one of these is rejected.
    for (const auto& c : cases) {
        TempDir dir;
        WriteDictionary(dir, c.entries);
        WriteBytes(dir.File("chinese.dat"), c.chinese);
        CaptureDict dict;
        dict.Open(dir.File("english.dat"), dir.File("chinese.dat"));
        RecordingDisplay d;
        EXPECT_THROW(dict.LookUp("ab", d), IoError) << c.what;
        EXPECT_EQ(d.word, c.shown) << c.what;
        EXPECT_EQ(d.meaning, "") << c.what;
        EXPECT_EQ(d.layouts, 0) << c.what;
    }
}

TEST(CaptureDictCorrupt, PartialLastRecordIsLeftOut) {
    // Tails of 1 to 27 bytes; those that begin like a word would match it if
    // they were read.
    const std::string tails[] = {"z", "zoo", std::string("moon\0\0\0\0", 8) + "n",
                                 "zoo" + std::string(24, 'x')};
    for (const std::string& tail : tails) {
        TempDir dir;
        WriteDictionary(dir, {{"Abc", 'n', 0, "t"}, {"zeal", 'n', 0, G("热情")}});
        // The tail is appended after the whole records that WriteDictionary wrote.
        std::ofstream(dir.File("english.dat"), std::ios::binary | std::ios::app) << tail;
        CaptureDict dict;
        dict.Open(dir.File("english.dat"), dir.File("chinese.dat"));
        // Only whole 28-byte records count, so a tail of 1 to 27 bytes adds none.
        EXPECT_EQ(dict.RecordCount(), 2) << tail.size();
        // 'm' starts at 1 because the tail's "moon" is never indexed.
        EXPECT_EQ(dict.LetterIndex('m'), 1) << tail.size();

        RecordingDisplay abc;
        dict.LookUp("ab", abc);
        EXPECT_EQ(abc.word, "Abc");
        EXPECT_EQ(abc.meaning, "n. t");
        RecordingDisplay zeal;
        dict.LookUp("ZEA", zeal);  // "z" runs to the last whole record
        EXPECT_EQ(zeal.meaning, G("n. 热情"));
        for (const std::string w : {"zoo", "moon"}) {
            RecordingDisplay none;
            dict.LookUp(w, none);
            EXPECT_EQ(none.word, w) << tail.size();
            EXPECT_EQ(none.meaning, "") << tail.size();
        }
    }
}

TEST(CaptureDictCorrupt, FileThatShrinksAfterOpenRaisesIoError) {
    TempDir dir;
    WriteDictionary(dir, {{"abc", 'n', 0, "t"}, {"abd", 'n', 0, "u"}});
    CaptureDict dict;
    dict.Open(dir.File("english.dat"), dir.File("chinese.dat"));
    // english.dat is cut to 40 bytes after Open, which leaves the first record and part of the
    // second. "abd" does not match "abc", so the lookup must read the cut record.
    ASSERT_EQ(::truncate(dir.File("english.dat").c_str(), 40), 0);
    RecordingDisplay d;
    EXPECT_THROW(dict.LookUp("abd", d), IoError);
}

TEST(CaptureDictCorrupt, MissingFileFailsToOpen) {
    TempDir dir;
    WriteDictionary(dir, {{"abc", 'n', 0, "t"}});
    CaptureDict dict;
    EXPECT_THROW(dict.Open(dir.File("english.dat"), dir.File("nothing.dat")), IoError);
    // A failed Open leaves the dictionary closed, whichever of the two files is missing.
    EXPECT_FALSE(dict.IsOpen());
    EXPECT_THROW(dict.Open(dir.File("nothing.dat"), dir.File("chinese.dat")), IoError);
    EXPECT_FALSE(dict.IsOpen());
    EXPECT_THROW(dict.Open(dir.Path(), dir.File("chinese.dat")), IoError);  // a folder
}

TEST(CaptureDictFormat, RecordRoundTripKeepsSignedLittleEndianOffset) {
    unsigned char rec[28];
    CaptureEntry e;
    e.word = {'w', 'o', 'r', 'd'};
    e.firstPartOfSpeech = 'n';
    e.secondPartOfSpeech = 'v';
    e.meaningOffset = -2;
    // The offset goes little-endian into bytes 24 to 27, so -2 is FE FF FF FF. The first code goes
    // into byte 20.
    e.Encode(rec);
    EXPECT_EQ(rec[24], 0xFE);
    EXPECT_EQ(rec[27], 0xFF);
    EXPECT_EQ(rec[20], 'n');
    const CaptureEntry back = CaptureEntry::Decode(rec);
    EXPECT_EQ(back.meaningOffset, -2);
    EXPECT_EQ(back.WordText(), "word");
    // Each code maps to a label with a trailing blank, and code 0 maps to no label.
    EXPECT_EQ(PartOfSpeechLabel('j'), "prep. ");
    EXPECT_EQ(PartOfSpeechLabel('g'), "art. ");
    EXPECT_EQ(PartOfSpeechLabel('c'), "conj. ");
    EXPECT_EQ(PartOfSpeechLabel(0), "");
}

}  // namespace
}  // namespace wl::test
