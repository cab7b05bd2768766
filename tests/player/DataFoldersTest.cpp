/*
 * Tests LocateDataFolders. From the program's folder, an install layout and an environment lookup,
 * it decides whether the copy is portable and where the settings file, the learner's files, the
 * shipped files and the capture library live. Each case builds a prefix/bin tree inside a TempDir,
 * puts a folder, a plain file or nothing at bin/data, and then compares the resulting paths. On
 * POSIX the tests cover the XDG rules, a read-only data folder and a HOME taken from the account.
 * On Windows they cover the installer's marker and the system's roaming folder. The last test
 * covers MakeFolders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "player/DataFolders.h"
#include "support/TempDir.h"

#ifndef _WIN32
#include <unistd.h>

#include "robustness/RobustSupport.h"
#endif

namespace wl {
namespace {

namespace fs = std::filesystem;

// Share and library folders relative to the prefix. Every non-portable expectation joins the
// prefix with one of these.
const InstallLayout kLayout{"share/wordlark", "lib/x86_64-linux-gnu/wordlark"};

// The map is moved into the lambda so the lookup keeps working after the caller's map is gone. A
// name that is missing gives an empty string, the same as an unset variable.
EnvLookup EnvOf(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) {
        const auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
}

// What the case puts at bin/data before the lookup.
enum class Beside { Nothing, Folder, PlainFile };

TEST(DataFolders, ModeAndFoldersFromTheProgramFolderAndTheEnvironment) {
    struct Case {
        const char* what;
        Beside beside;
        std::map<std::string, std::string> env;
        bool portable;
        std::string config;  // "@" stands for the program folder's data/, "~" for the prefix
        std::string learner;
    };
    // A writable data/ wins over the XDG variables. A trailing slash on XDG_DATA_HOME or HOME adds
    // no double slash ("/xdata/" gives "/xdata/wordlark"). Empty or relative XDG values are
    // ignored in favour of HOME, and a plain file named data does not make the copy portable.
    const Case cases[] = {
        {"writable data/ beside the program",
         Beside::Folder,
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}},
         true,
         "@/config.ini",
         "@"},
#ifndef _WIN32  // Windows keeps the learner's files elsewhere: WindowsLayouts below
        {"XDG folders set",
         Beside::Nothing,
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/xdata/"}},
         false,
         "/cfg/wordlark/config.ini",
         "/xdata/wordlark"},
        {"XDG folders unset",
         Beside::Nothing,
         {{"HOME", "/home/u"}},
         false,
         "/home/u/.config/wordlark/config.ini",
         "/home/u/.local/share/wordlark"},
        {"XDG folders empty or relative",
         Beside::Nothing,
         {{"HOME", "/home/u/"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", "rel/share"}},
         false,
         "/home/u/.config/wordlark/config.ini",
         "/home/u/.local/share/wordlark"},
        {"data beside the program is a plain file",
         Beside::PlainFile,
         {{"HOME", "/h"}},
         false,
         "/h/.config/wordlark/config.ini",
         "/h/.local/share/wordlark"},
#endif
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        // The prefix is bin's parent, so the non-portable shipped path is the prefix plus
        // /share/wordlark.
        const std::string prefix = dir.Path() + "/usr";
        const std::string bin = prefix + "/bin";
        fs::create_directories(bin);
        if (c.beside == Beside::Folder) fs::create_directory(bin + "/data");
        if (c.beside == Beside::PlainFile) test::WriteBytes(bin + "/data", "x");
        // A trailing slash on the program folder must not move the prefix.
        const DataFolders f = LocateDataFolders(bin + "/", kLayout, EnvOf(c.env));
        auto expand = [&](std::string s) {
            // "@/config.ini" becomes bin + "/data/config.ini", and "@" alone becomes bin +
            // "/data"; any other value is returned unchanged.
            if (!s.empty() && s[0] == '@') s = bin + "/data" + s.substr(1);
            return s;
        };
        // Labels every failure in this pass of the loop with the case's description.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.portable, c.portable);
        EXPECT_EQ(f.configFile, expand(c.config));
        EXPECT_EQ(f.learnerPath, expand(c.learner));
        // A portable copy keeps its shipped files and capture library in its own data/ as well.
        if (c.portable) {
            EXPECT_EQ(f.shippedPath, bin + "/data");
            EXPECT_EQ(f.captureLibrary, bin + "/data/" + kCaptureLibraryFile);
        } else {
            EXPECT_EQ(f.shippedPath, prefix + "/share/wordlark");
            EXPECT_EQ(f.captureLibrary,
                      prefix + "/lib/x86_64-linux-gnu/wordlark/" + kCaptureLibraryFile);
        }
    }
}

// A portable copy that cannot be written: its data folder holds the shipped
// files, the settings and the learner's files go to the user's folders.
TEST(DataFolders, ReadOnlyDataBesideTheProgramIsTheShippedFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no write protection on folders";
#else
    test::TempDir dir;
    const std::string data = dir.Path() + "/bin/data";
    fs::create_directories(data);
    std::unique_ptr<robust::TmpfsMount> mount;
    // Permission bits do not stop root, so under root data/ becomes a 64 KiB tmpfs remounted
    // read-only; the test is skipped if either step fails.
    if (::geteuid() == 0) {  // root writes into folders without write rights
        mount = std::make_unique<robust::TmpfsMount>(data, 64 * 1024);
        if (!mount->Mounted() || !mount->MakeReadOnly()) GTEST_SKIP() << "no read-only mount";
    } else {
        fs::permissions(data, fs::perms::owner_write, fs::perm_options::remove);
    }
    const DataFolders f = LocateDataFolders(dir.Path() + "/bin", kLayout, EnvOf({{"HOME", "/h"}}));
    // Only the permission change needs undoing, and it is undone right after the lookup rather
    // than at the end.
    if (!mount) fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
    // Read-only data/ means the copy is not portable, yet the shipped files and capture library
    // are still looked up inside it.
    EXPECT_FALSE(f.portable);
    EXPECT_EQ(f.shippedPath, data);
    EXPECT_EQ(f.captureLibrary, data + "/" + kCaptureLibraryFile);
    EXPECT_EQ(f.configFile, "/h/.config/wordlark/config.ini");
    EXPECT_EQ(f.learnerPath, "/h/.local/share/wordlark");
#endif
}

#ifdef _WIN32
// Installed by the installer (its marker beside the program, data/ writable
// or not), or a data/ that is missing: the shipped files where they lie,
// settings and the learner's files in the roaming application-data folder
// that the system names, whatever %APPDATA% says.
TEST(DataFolders, WindowsLayouts) {
    // The system's roaming folder, given with forward slashes; the next lines show APPDATA in the
    // lookup does not change it.
    const std::string appData = ApplicationDataFolder(EnvOf({}));
    ASSERT_FALSE(appData.empty());
    EXPECT_TRUE(fs::is_directory(appData)) << appData;
    EXPECT_EQ(appData.find('\\'), std::string::npos) << appData;
    EXPECT_TRUE(appData.ends_with("/AppData/Roaming")) << appData;
    EXPECT_EQ(ApplicationDataFolder(EnvOf({{"APPDATA", "C:\\elsewhere"}})), appData);

    struct Case {
        const char* what;
        bool marker;
        Beside beside;
        bool portable;
        bool shippedBeside;  // data/ beside the program, else the prefix's share folder
    };
    // With a marker file beside the program the install is not portable even though data/ is
    // writable. Without a marker it is portable, and with neither a marker nor data/ the shipped
    // files come from the prefix.
    const Case cases[] = {
        {"installer's marker, writable data/", true, Beside::Folder, false, true},
        {"no marker, writable data/ (portable)", false, Beside::Folder, true, true},
        {"no marker, no data/", false, Beside::Nothing, false, false},
        {"a marker that is a folder is no marker", false, Beside::Folder, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string bin = dir.Path() + "/Wordlark";
        fs::create_directories(bin);
        if (c.beside == Beside::Folder) fs::create_directory(bin + "/data");
        if (c.marker) test::WriteBytes(bin + "/" + kInstalledMarkerFile, "");
        // The fourth case, picked by its description, puts a folder named installed beside the
        // program; the case expects it to still count as portable.
        if (std::string(c.what).starts_with("a marker")) fs::create_directory(bin + "/installed");
        const DataFolders f =
            LocateDataFolders(bin, kLayout, EnvOf({{"APPDATA", "C:/elsewhere"}, {"HOME", "/h"}}));
        EXPECT_EQ(f.portable, c.portable);
        const std::string shipped =
            c.shippedBeside ? bin + "/data" : dir.Path() + "/share/wordlark";
        EXPECT_EQ(f.shippedPath, shipped);
        if (c.portable) {
            EXPECT_EQ(f.learnerPath, bin + "/data");
            EXPECT_EQ(f.configFile, bin + "/data/config.ini");
        } else {
            EXPECT_EQ(f.learnerPath, appData + "/Wordlark");
            EXPECT_EQ(f.configFile, appData + "/Wordlark/config.ini");
        }
        // The capture library is compared only when the shipped files sit beside the program.
        if (c.shippedBeside) {
            EXPECT_EQ(f.captureLibrary, bin + "/data/" + kCaptureLibraryFile);
        }
    }
}
#else
// With no HOME in the lookup, the home folder comes from the account, so the paths are still
// absolute.
TEST(DataFolders, HomeFromTheAccountWhenUnset) {
    test::TempDir dir;
    const DataFolders f = LocateDataFolders(dir.Path() + "/bin", kLayout, EnvOf({}));
    EXPECT_FALSE(f.portable);
    EXPECT_EQ(f.learnerPath.front(), '/');
    EXPECT_TRUE(f.configFile.ends_with("/.config/wordlark/config.ini")) << f.configFile;
}
#endif

// MakeFolders creates the missing parents and returns true again when the folder already exists.
// It returns false when a plain file is in the way.
TEST(DataFolders, MakeFoldersCreatesParentsAndFailsBelowAFile) {
    test::TempDir dir;
    EXPECT_TRUE(MakeFolders(dir.File("a/b/c")));
    EXPECT_TRUE(fs::is_directory(dir.File("a/b/c")));
    EXPECT_TRUE(MakeFolders(dir.File("a/b/c")));
    dir.Write("plain", "x");
    EXPECT_FALSE(MakeFolders(dir.File("plain/sub")));
}

}  // namespace
}  // namespace wl
