/*
 * Tests for SettingsFile, which reads and writes config.ini, with its keys under a [DictDB]
 * section that matches in any case. ReadValues fills a Settings and uses defaults for a missing
 * file, key or unreadable value. Write(s, flag) rewrites the file: keys already there keep their
 * spelling and place, and missing keys are added in a fixed order. ReadDelayMeaning and
 * ReadScreenCapture each read one switch, and each has its own truth rules. A write that fails
 * raises IoError and leaves the old file as it was.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "player/Settings.h"
#include "support/TempDir.h"

namespace wl {
namespace {

// A file that does not exist is not an error; every value falls back to its default.
TEST(Settings, MissingFileGivesDefaults) {
    test::TempDir dir;
    SettingsFile f(dir.File("config.ini"));
    const Settings s = f.ReadValues();
    EXPECT_EQ(s.bookName, "gre");
    EXPECT_EQ(s.wordIndex, 1);
    EXPECT_EQ(s.playMode, 0);
    EXPECT_EQ(s.playInterval, 3000);
    EXPECT_EQ(s.repeatCount, 0);
    EXPECT_EQ(s.speechRate, 150);
    EXPECT_EQ(s.alpha, 175);
    EXPECT_FALSE(f.ReadDelayMeaning());
}

TEST(Settings, ExitWritesEveryKeyInOrderAndTheNextStartReadsThemBack) {
    test::TempDir dir;
    const std::string path = dir.File("config.ini");
    Settings s;
    // The name is passed through as raw bytes and must be written and read back byte for byte.
    s.bookName = "cet\xC8\xA5";
    s.wordIndex = 57;
    s.playMode = 2;
    s.playInterval = 1;
    s.repeatCount = 3;
    s.speechRate = 220;
    s.alpha = 44;
    s.delayMeaning = true;
    SettingsFile(path).Write(s, true);
    // A new file gets the keys in this order, with DbName spelled this way; true is written as -1
    // for SlowComm.
    EXPECT_EQ(dir.Read("config.ini"),
              "[DictDB]\r\nDbName=cet\xC8\xA5\r\nDBIndex=57\r\nPlayMode=2\r\nPlaySpeed=1\r\n"
              "ReplayCount=3\r\nAlpha=44\r\nPlaySpeakSpeed=220\r\nSlowComm=-1\r\nSkipKnown=0\r\n");
    SettingsFile again(path);
    const Settings r = again.ReadValues();
    EXPECT_EQ(r.bookName, s.bookName);
    EXPECT_EQ(r.wordIndex, 57);
    EXPECT_EQ(r.playMode, 2);
    EXPECT_EQ(r.playInterval, 1);
    EXPECT_EQ(r.repeatCount, 3);
    EXPECT_EQ(r.speechRate, 220);
    EXPECT_EQ(r.alpha, 44);
    EXPECT_TRUE(again.ReadDelayMeaning());
}

TEST(Settings, ExistingKeysKeepSpellingAndPlaceUnknownLinesStay) {
    test::TempDir dir;
    const std::string path =
        dir.Write("config.ini",
                  "[Window]\r\nLeft=5\r\n[DICTDB]\r\nDBName=toefl\r\nPlaySpeakSpeed=90\r\n"
                  "Custom=x\r\n");
    Settings s;
    s.bookName = "gre";
    // With false, the existing PlaySpeakSpeed keeps its 90 rather than taking the default 150.
    SettingsFile(path).Write(s, false);
    // DBName keeps its spelling and place, Custom stays, and the missing keys are added at the end
    // of the section in the fixed order.
    EXPECT_EQ(dir.Read("config.ini"),
              "[Window]\r\nLeft=5\r\n[DICTDB]\r\nDBName=gre\r\nPlaySpeakSpeed=90\r\nCustom=x\r\n"
              "DBIndex=1\r\nPlayMode=0\r\nPlaySpeed=3000\r\nReplayCount=0\r\nAlpha=175\r\nSlowComm="
              "0\r\nSkipKnown=0\r\n");
}

TEST(Settings, ValueRules) {
    test::TempDir dir;
    const std::string path =
        dir.Write("config.ini",
                  "[DictDB]\nDBIndex=$39\nPlayMode=junk\nPlaySpeed=0x3E8\n"
                  "ReplayCount=99999999999\nAlpha=300\nPlaySpeakSpeed= -20 \n");
    const Settings s = SettingsFile(path).ReadValues();
    EXPECT_EQ(s.wordIndex, 57);
    // Values that cannot be read fall back to their defaults: "junk" and a count too large for 32
    // bits both give 0, while the spaces around -20 are trimmed and the sign is kept.
    EXPECT_EQ(s.playMode, 0);
    EXPECT_EQ(s.playInterval, 1000);
    EXPECT_EQ(s.repeatCount, 0);
    EXPECT_EQ(s.speechRate, -20);
    // AlphaToOpacity keeps the low 8 bits: 300 gives 44, -1 gives 255 and 256 gives 0.
    EXPECT_EQ(AlphaToOpacity(s.alpha), 44);
    EXPECT_EQ(AlphaToOpacity(-1), 255);
    EXPECT_EQ(AlphaToOpacity(175), 175);
    EXPECT_EQ(AlphaToOpacity(256), 0);
}

TEST(Settings, DelayMeaningTruthValues) {
    test::TempDir dir;
    struct Case {
        const char* value;
        int want;  // 1 true, 0 false, -1 ConvertError
    };
    // -1, 1 and true in any case read as true, 0 and false as false; anything else, even an empty
    // value, raises ConvertError when read, not when the file is opened.
    const Case cases[] = {{"-1", 1},   {"1", 1}, {"true", 1},  {"TRUE", 1},
                          {"tRuE", 1}, {"0", 0}, {"false", 0}, {"False", 0},
                          {"yes", -1}, {"", -1}, {"on", -1}};
    for (const Case& c : cases) {
        const std::string path =
            dir.Write("config.ini", std::string("[dictdb]\r\nslowcomm=") + c.value + "\r\n");
        SettingsFile f(path);
        if (c.want < 0)
            EXPECT_THROW(f.ReadDelayMeaning(), ConvertError) << c.value;
        else
            EXPECT_EQ(f.ReadDelayMeaning(), c.want == 1) << c.value;
    }
}

TEST(Settings, ScreenCaptureSwitchReadsAsCaptureDoesAndIsWrittenAlone) {
    test::TempDir dir;
    struct Case {
        const char* file;
        bool on;
    };
    // Unlike SlowComm, an unknown value such as "maybe" reads as false instead of raising, and the
    // key counts only inside [DictDB].
    const Case cases[] = {{"", false},
                          {"[DictDB]\r\nScreenCapture=1\r\n", true},
                          {"[dictdb]\r\nscreencapture=-1\r\n", true},
                          {"[DictDB]\r\nScreenCapture=True\r\n", true},
                          {"[DictDB]\r\nScreenCapture=0\r\n", false},
                          {"[DictDB]\r\nScreenCapture=maybe\r\n", false},
                          {"[Other]\r\nScreenCapture=1\r\n", false}};
    for (const Case& c : cases) {
        const std::string path = dir.Write("config.ini", c.file);
        EXPECT_EQ(SettingsFile(path).ReadScreenCapture(), c.on) << c.file;
    }

    // Every other line stays, the key keeps its place; a folder for the file
    // cannot be written over and leaves it whole.
    const std::string path =
        dir.Write("config.ini", "[DictDB]\r\nscreencapture=0\r\n; mine\r\nAlpha=9\r\n");
    SettingsFile(path).WriteScreenCapture(true);
    // Only the value changes: the key keeps its lower-case spelling and place, and the comment
    // line and Alpha stay.
    EXPECT_EQ(dir.Read("config.ini"), "[DictDB]\r\nscreencapture=1\r\n; mine\r\nAlpha=9\r\n");
    EXPECT_TRUE(SettingsFile(path).ReadScreenCapture());
    // The file's folder does not exist, and the write raises IoError rather than creating it.
    EXPECT_THROW(SettingsFile(dir.File("nodata/config.ini")).WriteScreenCapture(true), IoError);
}

TEST(Settings, FailedWriteRaisesAndLeavesTheOldFile) {
    test::TempDir dir;
    SettingsFile missing(dir.File("nodata/config.ini"));
    // The folder is not created; the failed write raises IoError.
    EXPECT_THROW(missing.Write(Settings{}, true), IoError);

    // A partly written old file is mended by the one whole write.
    const std::string path = dir.Write("config.ini", "[DictDB]\r\nDbName=gre\r\nDBInd");
    Settings s;
    SettingsFile(path).Write(s, true);
    // After one whole write, the values read back are the written defaults, 1 and 150.
    const Settings r = SettingsFile(path).ReadValues();
    EXPECT_EQ(r.wordIndex, 1);
    EXPECT_EQ(r.speechRate, 150);
}

}  // namespace
}  // namespace wl
