/*
 * Builds, reads back, writes and removes the desktop entry that starts the program at log-in.
 * AutostartEntry formats the entry text and passes the program path through ExecArgument so that
 * it survives both the Exec quoting rules and the file's string escapes. SetAutostart writes that
 * text atomically after making the parent folder, or deletes the file. AutostartEnabled looks only
 * inside the [Desktop Entry] group for the two keys that switch an entry off.
 */
#include "player/Autostart.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "base/FileName.h"

namespace wl {

namespace {

// One argument of an Exec line: quoted when it holds a reserved character,
// with ", `, $ and \ escaped inside the quotes; then the string escape of
// the file format doubles every backslash, and % is doubled as field codes
// require.
std::string ExecArgument(const std::string& arg) {
    // A control byte (below 0x20 or DEL) throws IoError before any quoting, so a newline can never
    // split the Exec line.
    for (const char c : arg)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            throw IoError("The program's path \"" + FileNameToUtf8(arg) +
                          "\" cannot stand in an autostart entry");
    // An empty path is quoted too, so it still forms one argument ("") instead of vanishing;
    // "/opt/my app/run" is quoted for its space.
    const bool quote =
        arg.empty() || arg.find_first_of(" \t\"'\\><~|&;$*?#()`") != std::string::npos;
    std::string quoted;
    if (quote) quoted += '"';
    for (const char c : arg) {
        // Inside double quotes only these four characters take a backslash; a space or ';' needs
        // none there.
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted += '\\';
        quoted += c;
    }
    if (quote) quoted += '"';
    std::string out;
    // This second pass runs over the already quoted text, so the backslashes added above are
    // doubled as well. For example, /a$b becomes "/a\$b" after the first pass and "/a\\$b" here,
    // and a % becomes %%.
    for (const char c : quoted) {
        if (c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out;
}

// CR is stripped only at the end, which covers CR LF line endings.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    std::size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    return s.substr(b);
}

}  // namespace

// With XDG_CONFIG_HOME unset and HOME=/home/u, this gives /home/u/.config/autostart/ followed by
// the fixed file name.
std::string AutostartEntryPath(const EnvLookup& env) {
    return ConfigHome(env) + "/autostart/wordlark.desktop";
}

std::string AutostartEntry(const std::string& program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Wordlark\n"
           "Name[zh_CN]=云帆记词\n"
           "Comment=Vocabulary trainer: a word bar that shows and speaks English words\n"
           "Comment[zh_CN]=背单词：在屏幕上显示并朗读英语单词的词条\n"
           "Exec=" +
           ExecArgument(program) +
           "\n"
           "Icon=wordlark\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

// A missing or unreadable file counts as off. Any other file counts as on unless a switching key
// turns it off.
bool AutostartEnabled(const std::string& entryPath) {
    if (!FileExists(entryPath)) return false;
    std::string text;
    try {
        text = ReadFile(entryPath);
    } catch (const IoError&) {
        return false;
    }
    std::istringstream in(text);
    std::string line;
    bool inMain = false;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        // Every group header ends the current group. Keys under other headers, such as "[Desktop
        // Action x]", are passed over.
        if (!line.empty() && line.front() == '[') {
            inMain = line == "[Desktop Entry]";
            continue;
        }
        if (!inMain) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Trimmed(line.substr(0, eq));
        const std::string value = Trimmed(line.substr(eq + 1));
        // Key and value are compared after trimming, so "Hidden = true" also switches the entry
        // off. The first switching key found decides.
        if (key == "Hidden" && value == "true") return false;
        if (key == "X-GNOME-Autostart-enabled" && value == "false") return false;
    }
    // No switching key was found, so the entry counts as enabled even when the file is empty.
    return true;
}

void SetAutostart(const std::string& entryPath, const std::string& program, bool on) {
    namespace fs = std::filesystem;
    if (on) {
        // The text is built first, so an IoError for a control character leaves the file system
        // untouched.
        const std::string text = AutostartEntry(program);
        const std::string folder = fs::path(entryPath).parent_path().string();
        if (!MakeFolders(folder)) throw IoError("Cannot create the folder \"" + FileNameToUtf8(folder) + "\"");
        WriteFileAtomically(entryPath, text);
        return;
    }
    // A file that is already missing (ENOENT) counts as success. Any other failure throws with the
    // system's message.
    if (std::remove(entryPath.c_str()) != 0 && errno != ENOENT)
        throw IoError("Cannot remove \"" + FileNameToUtf8(entryPath) + "\": " + std::strerror(errno));
}

}  // namespace wl
