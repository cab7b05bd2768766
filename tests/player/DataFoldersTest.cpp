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

const InstallLayout kLayout{"share/wordlark", "lib/x86_64-linux-gnu/wordlark"};

EnvLookup EnvOf(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) {
        const auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
}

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
    const Case cases[] = {
        {"writable data/ beside the program",
         Beside::Folder,
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}},
         true,
         "@/config.ini",
         "@"},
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
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string prefix = dir.Path() + "/usr";
        const std::string bin = prefix + "/bin";
        fs::create_directories(bin);
        if (c.beside == Beside::Folder) fs::create_directory(bin + "/data");
        if (c.beside == Beside::PlainFile) test::WriteBytes(bin + "/data", "x");
        // A trailing slash on the program folder must not move the prefix.
        const DataFolders f = LocateDataFolders(bin + "/", kLayout, EnvOf(c.env));
        auto expand = [&](std::string s) {
            if (!s.empty() && s[0] == '@') s = bin + "/data" + s.substr(1);
            return s;
        };
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.portable, c.portable);
        EXPECT_EQ(f.configFile, expand(c.config));
        EXPECT_EQ(f.learnerPath, expand(c.learner));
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
    if (::geteuid() == 0) {  // root writes into folders without write rights
        mount = std::make_unique<robust::TmpfsMount>(data, 64 * 1024);
        if (!mount->Mounted() || !mount->MakeReadOnly()) GTEST_SKIP() << "no read-only mount";
    } else {
        fs::permissions(data, fs::perms::owner_write, fs::perm_options::remove);
    }
    const DataFolders f = LocateDataFolders(dir.Path() + "/bin", kLayout, EnvOf({{"HOME", "/h"}}));
    if (!mount) fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(f.portable);
    EXPECT_EQ(f.shippedPath, data);
    EXPECT_EQ(f.captureLibrary, data + "/" + kCaptureLibraryFile);
    EXPECT_EQ(f.configFile, "/h/.config/wordlark/config.ini");
    EXPECT_EQ(f.learnerPath, "/h/.local/share/wordlark");
#endif
}

TEST(DataFolders, HomeFromTheAccountWhenUnset) {
    test::TempDir dir;
    const DataFolders f = LocateDataFolders(dir.Path() + "/bin", kLayout, EnvOf({}));
    EXPECT_FALSE(f.portable);
    EXPECT_EQ(f.learnerPath.front(), '/');
    EXPECT_TRUE(f.configFile.ends_with("/.config/wordlark/config.ini")) << f.configFile;
}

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
