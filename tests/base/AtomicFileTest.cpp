/*
 * Tests WriteFileAtomically, ReadFile and FileExists in a temporary folder. A write replaces the
 * whole content, even with NUL bytes or nothing, and keeps the permission bits of the file it
 * replaces. A failed write throws IoError, leaves the target as it was and leaves no temporary
 * file. Error messages quote file names as UTF-8.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "support/TempDir.h"

namespace wl {
namespace {

// Counts the folder's entries, to show that no temporary file is left beside the targets.
std::size_t EntriesIn(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(AtomicFile, WritesAndReplacesWholeFiles) {
    test::TempDir dir;
    const std::string path = dir.File("config.ini");
    EXPECT_FALSE(FileExists(path));
    WriteFileAtomically(path, "first\r\n");
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(ReadFile(path), "first\r\n");
    // Built with an explicit length of 2, since a C-string literal would stop at the leading NUL
    // byte.
    WriteFileAtomically(path, std::string("\0\x1A", 2));
    EXPECT_EQ(ReadFile(path), std::string("\0\x1A", 2));
    WriteFileAtomically(path, "");
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(EntriesIn(dir.Path()), 1U);  // no temporary left behind
}

TEST(AtomicFile, KeepsPermissionsOfTheReplacedFile) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no POSIX permission bits";
#endif
    test::TempDir dir;
    const std::string path = dir.Write("a.bm", "x");
    // The file is made owner read-write only; after the rewrite the replacement must carry the
    // same bits rather than fresh defaults.
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    WriteFileAtomically(path, "y");
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(AtomicFile, FailureLeavesOldStateAndNoTemporary) {
    test::TempDir dir;
    // The folder does not exist.
    EXPECT_THROW(WriteFileAtomically(dir.File("missing/config.ini"), "x"), IoError);
    // The "folder" is a file.
    dir.Write("plain", "keep");
    EXPECT_THROW(WriteFileAtomically(dir.File("plain/config.ini"), "x"), IoError);
    EXPECT_EQ(dir.Read("plain"), "keep");
    // The target is a folder holding a file: rename fails, nothing changes.
    std::filesystem::create_directory(dir.File("book.dst"));
    dir.Write("book.dst/inner", "old");
    EXPECT_THROW(WriteFileAtomically(dir.File("book.dst"), "new"), IoError);
    EXPECT_EQ(dir.Read("book.dst/inner"), "old");
    // Only "plain" and the "book.dst" folder remain, so the failed writes left no temporary
    // behind.
    EXPECT_EQ(EntriesIn(dir.Path()), 2U);
    EXPECT_THROW(WriteFileAtomically("", "x"), IoError);
}

TEST(AtomicFile, ReadFileErrors) {
    test::TempDir dir;
    EXPECT_THROW(ReadFile(dir.File("none")), IoError);
    // Reading a folder throws, and FileExists is false for a folder even though the path exists.
    EXPECT_THROW(ReadFile(dir.Path()), IoError);
    EXPECT_FALSE(FileExists(dir.Path()));
}

// Messages are UTF-8 whatever the bytes of the file name: POSIX names that
// are not UTF-8 (a book named in GBK) are read as GBK.
TEST(AtomicFile, MessagesQuoteFileNamesAsUtf8) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows file names are in the ANSI code page";
#else
    test::TempDir dir;
    // Each pair gives a file name's raw bytes and the UTF-8 text the message must show between "/"
    // and the closing quote.
    for (const auto& [name, shown] :
         {std::pair<std::string, std::string>{"\xB0\xA2.dst", "阿.dst"}, {"阿.dst", "阿.dst"}}) {
        try {
            ReadFile(dir.File(name));
            // Reached only if ReadFile failed to throw for a file that does not exist.
            FAIL() << shown;
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find("/" + shown + "\""), std::string::npos)
                << e.what();
        }
    }
#endif
}

}  // namespace
}  // namespace wl
