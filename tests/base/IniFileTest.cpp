/*
 * Checks the INI reader and writer against files in a fresh temporary folder. Each test builds an
 * IniFile from a path, reads or writes through it, and compares the returned values or the
 * serialized text, which uses CR LF line ends. The cases cover defaults for a missing file,
 * section and key names matched without case, unknown lines kept on rewrite, integer parsing that
 * falls back to the default, and an IoError when the path cannot be read.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/IniFile.h"
#include "support/TempDir.h"

namespace wl {
namespace {

TEST(IniFile, MissingFileReadsDefaultsAndSaveCreatesIt) {
    test::TempDir dir;
    // The file does not exist yet, yet construction succeeds and every read returns the default it
    // is given.
    IniFile ini(dir.File("config.ini"));
    EXPECT_FALSE(ini.HasKey("DictDB", "DBName"));
    EXPECT_EQ(ini.ReadString("DictDB", "DBName", "gre"), "gre");
    EXPECT_EQ(ini.ReadInteger("DictDB", "DBIndex", 1), 1);
    EXPECT_TRUE(ini.ReadBool("DictDB", "SlowComm", true));
    ini.WriteString("DictDB", "DbName", "cet4");
    ini.WriteInteger("DictDB", "DBIndex", -5);
    ini.Save();
    // Only the two written keys appear, in write order, each spelled as written ("DbName") and
    // ended by CR LF.
    EXPECT_EQ(dir.Read("config.ini"), "[DictDB]\r\nDbName=cet4\r\nDBIndex=-5\r\n");
}

TEST(IniFile, NamesMatchWithoutCaseAndUnknownLinesSurvive) {
    test::TempDir dir;
    const std::string original =
        "; comment\r\n"
        "[Other]\r\n"
        "dbname=nope\r\n"
        "\r\n"
        "[dictdb]\r\n"
        "DBNAME = toefl \r\n"
        "Extra=keep me\r\n"
        "garbage line\r\n"
        "\r\n"
        "[Tail]\r\n"
        "x=1\r\n";
    const std::string path = dir.Write("config.ini", original);
    IniFile ini(path);
    // Blanks around the key and the value are trimmed, so "DBNAME = toefl " reads as toefl.
    EXPECT_EQ(ini.ReadString("DictDB", "DbName", "gre"), "toefl");
    EXPECT_EQ(ini.ReadString("OTHER", "DBName", ""), "nope");
    // Before any write, Serialize gives back the loaded text byte for byte, including the comment,
    // the blank lines and the line with no '='.
    EXPECT_EQ(ini.Serialize(), original);

    // An existing key keeps its place and spelling; a new one goes after the
    // section's last line; a new section goes to the end.
    ini.WriteString("DictDB", "DbName", "gre");
    ini.WriteInteger("DictDB", "Alpha", 200);
    ini.WriteString("New", "k", "v");
    EXPECT_EQ(ini.Serialize(),
              "; comment\r\n"
              "[Other]\r\n"
              "dbname=nope\r\n"
              "\r\n"
              "[dictdb]\r\n"
              "DBNAME=gre\r\n"
              "Extra=keep me\r\n"
              "garbage line\r\n"
              "Alpha=200\r\n"
              "\r\n"
              "[Tail]\r\n"
              "x=1\r\n"
              "[New]\r\n"
              "k=v\r\n");
}

TEST(IniFile, IntegerValuesFallBackToTheDefault) {
    test::TempDir dir;
    // These lines end in a bare LF rather than CR LF.
    const std::string path =
        dir.Write("c.ini", "[S]\nhex=$1F\nbad=12abc\nempty=\nbig=4294967296\nneg=-3\nspaced=  7\n");
    IniFile ini(path);
    // A leading '$' marks hexadecimal, so $1F is 31.
    EXPECT_EQ(ini.ReadInteger("S", "hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("S", "bad", 9), 9);
    EXPECT_EQ(ini.ReadInteger("S", "empty", 9), 9);
    // 4294967296 is 2^32 and is rejected like malformed text, so the default comes back.
    EXPECT_EQ(ini.ReadInteger("S", "big", 9), 9);
    EXPECT_EQ(ini.ReadInteger("S", "neg", 9), -3);
    // Leading blanks before the number are skipped.
    EXPECT_EQ(ini.ReadInteger("S", "spaced", 9), 7);
}

TEST(IniFile, UnreadableFileThrows) {
    test::TempDir dir;
    // The folder itself is passed as the file path, and the constructor throws when reading it
    // fails.
    EXPECT_THROW(IniFile ini(dir.Path()), IoError);
}

}  // namespace
}  // namespace wl
