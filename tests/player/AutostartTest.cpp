/*
 * Tests for the autostart entry. They check the desktop-entry text built for a program path and
 * where the entry file goes for a given config folder. They switch the entry on and off on disk,
 * and decide from an existing file's contents whether it counts as on. ExecLine cuts the Exec
 * value out of the generated text, so each quoting case compares just that value. The last test
 * runs desktop-file-validate on written entries, and is skipped when the tool is not on the PATH.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Errors.h"
#include "player/Autostart.h"
#include "support/TempDir.h"

namespace wl {
namespace {

// Searches for "\nExec=" so that only a key at the start of a line matches, and returns an empty
// string when there is none. The 6 is the length of that marker. For example, in "[D]\nExec=abc\n"
// the marker is at 3, the next newline after 4 is at 12, and substr(9, 12-3-6=3) gives "abc".
std::string ExecLine(const std::string& entry) {
    const auto at = entry.find("\nExec=");
    if (at == std::string::npos) return {};
    return entry.substr(at + 6, entry.find('\n', at + 1) - at - 6);
}

TEST(Autostart, ExecLineQuotesThePathAsDesktopEntriesRequire) {
    struct Case {
        std::string program;
        std::string exec;  // as the file holds it
    };
    // The file holds plain paths bare and wraps a path with a space in quotes. Inside quotes, $, "
    // and ` get a backslash and each backslash is doubled again, and % becomes %% whether quoted
    // or not. Non-ASCII text passes through unchanged.
    const Case cases[] = {
        {"/usr/bin/wordlark", "/usr/bin/wordlark"},
        {"/opt/Word Lark/wordlark", "\"/opt/Word Lark/wordlark\""},
        {"/x/a$b\"c`d/w", "\"/x/a\\\\$b\\\\\"c\\\\`d/w\""},
        {"/x/back\\slash/w", "\"/x/back\\\\\\\\slash/w\""},
        {"/x/100%/w", "/x/100%%/w"},
        {"/x/云帆/w", "/x/云帆/w"},
    };
    for (const Case& c : cases) {
        const std::string entry = AutostartEntry(c.program);
        EXPECT_EQ(ExecLine(entry), c.exec) << c.program;
        // rfind with position 0 can only match at 0, so this is a starts-with check on the group
        // header and the Type line.
        EXPECT_EQ(entry.rfind("[Desktop Entry]\nType=Application\n", 0), 0U);
    }
    // A newline cannot be written inside an Exec value, so building the entry throws rather than
    // splitting the line.
    EXPECT_THROW(AutostartEntry("/x/new\nline/w"), IoError);
}

TEST(Autostart, EntryPathFollowsTheConfigFolder) {
    // Builds an environment lookup in which only XDG_CONFIG_HOME and HOME have values; any other
    // name reads as empty.
    auto env = [](std::string config) {
        return [config](const char* name) {
            return std::string(name) == "XDG_CONFIG_HOME" ? config
                   : std::string(name) == "HOME"          ? std::string("/home/u")
                                                          : std::string();
        };
    };
    EXPECT_EQ(AutostartEntryPath(env("/cfg")), "/cfg/autostart/wordlark.desktop");
    // An empty XDG_CONFIG_HOME counts as unset, so the path falls back to HOME plus /.config.
    EXPECT_EQ(AutostartEntryPath(env("")), "/home/u/.config/autostart/wordlark.desktop");
}

TEST(Autostart, SwitchOnWritesTheEntryAndOffRemovesIt) {
    test::TempDir dir;
    const std::string path = dir.File("config/autostart/wordlark.desktop");
    EXPECT_FALSE(AutostartEnabled(path));
    SetAutostart(path, "/opt/Word Lark/bin/wordlark", true);  // makes the folders
    EXPECT_TRUE(AutostartEnabled(path));
    EXPECT_EQ(test::ReadBytes(path), AutostartEntry("/opt/Word Lark/bin/wordlark"));
    SetAutostart(path, "/usr/bin/wordlark", true);  // replaces it
    EXPECT_EQ(ExecLine(test::ReadBytes(path)), "/usr/bin/wordlark");
    // Exactly one file in the autostart folder shows that replacing the entry leaves nothing
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("config/autostart")),
                            std::filesystem::directory_iterator()),
              1);
    SetAutostart(path, "/usr/bin/wordlark", false);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(AutostartEnabled(path));
    // Switching off with no entry present must not throw.
    SetAutostart(path, "/usr/bin/wordlark", false);  // nothing to remove

    // Below a plain file no folder can be made, not even by root.
    dir.Write("plain", "x");
    EXPECT_THROW(SetAutostart(dir.File("plain/autostart/wordlark.desktop"), "/w", true), IoError);
}

// Being enabled depends on the contents, not just on the file existing. Hidden=true or
// X-GNOME-Autostart-enabled=false in the main group turns it off, but the same key under another
// group, here [Desktop Action x], does not.
TEST(Autostart, EntrySwitchedOffInsideCountsAsOff) {
    test::TempDir dir;
    for (const char* text : {"[Desktop Entry]\nType=Application\nExec=w\nHidden=true\n",
                             "[Desktop Entry]\nExec=w\nX-GNOME-Autostart-enabled=false\n"})
        EXPECT_FALSE(AutostartEnabled(dir.Write("e.desktop", text))) << text;
    EXPECT_TRUE(AutostartEnabled(
        dir.Write("e.desktop", "[Desktop Entry]\nExec=w\n[Desktop Action x]\nHidden=true\n")));
}

// The written entry is a valid desktop entry, where the validator is installed.
TEST(Autostart, EntryPassesTheDesktopFileValidator) {
    // std::system returns 0 only when command -v finds the tool.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    test::TempDir dir;
    // The second path has a space, $, a backslash and % so that every escape rule goes through the
    // validator.
    for (const char* program : {"/usr/bin/wordlark", "/opt/Word Lark/a$b\\c%d/wordlark"}) {
        const std::string path = dir.File("wordlark.desktop");
        SetAutostart(path, program, true);
        // The single quotes keep the shell from splitting or expanding the temporary path.
        const std::string command = "desktop-file-validate '" + path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << program << "\n" << test::ReadBytes(path);
    }
}

}  // namespace
}  // namespace wl
