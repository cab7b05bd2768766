/*
 * Loads an INI file into a list of lines, each tagged with its section and, for key lines, its
 * key, so that every line, comments included, is written back in order. Reads scan the list for
 * the first line whose section and key match without regard to ASCII letter case. WriteString
 * rewrites a matching line or inserts a new one at the end of its section. Serialize joins the
 * lines with CR LF, and Save writes that text atomically.
 */
#include "base/IniFile.h"

#include <sys/stat.h>

#include "base/AtomicFile.h"
#include "base/ByteString.h"
#include "base/Convert.h"
#include "base/LineReader.h"

namespace wl {

namespace {

// Only A-Z is folded: "Main" matches "MAIN", and every other byte must be equal.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Blanks and tabs around names and values do not count.
std::string_view Strip(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
    struct stat st {};
    // Any stat failure counts as a missing file, so lines_ stays empty and Save creates the file.
    if (::stat(path_.c_str(), &st) != 0) return;  // no file: an empty INI file
    const StringList raw = SplitLines(ReadFile(path_));
    std::string section;
    lines_.reserve(raw.size());
    for (const std::string& text : raw) {
        Line line;
        line.text = text;
        const std::string_view t = Strip(text);
        // "[ Main ]" opens section "Main", and text after "]" is ignored. A "[" line with no "]"
        // is neither a section nor a key and is kept only as text.
        if (!t.empty() && t.front() == '[') {
            const auto close = t.find(']');
            if (close != std::string_view::npos) {
                section = std::string(Strip(t.substr(1, close - 1)));
                line.isSection = true;
            }
        } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
            const auto eq = t.find('=');
            // A line such as "=x", with an empty name, is not a key.
            if (eq != std::string_view::npos && !Strip(t.substr(0, eq)).empty()) {
                line.key = std::string(Strip(t.substr(0, eq)));
                line.isKey = true;
            }
        }
        // Every line records the current section, blank and comment lines too, which WriteString
        // uses to find a section's end.
        line.section = section;
        lines_.push_back(std::move(line));
    }
}

bool IniFile::HasKey(const std::string& section, const std::string& key) const {
    for (const Line& l : lines_) {
        if (l.isKey && SameName(l.section, section) && SameName(l.key, key)) return true;
    }
    return false;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
    for (const Line& l : lines_) {
        if (l.isKey && SameName(l.section, section) && SameName(l.key, key)) {
            const auto eq = l.text.find('=');
            // isKey guarantees an '='. The value is everything after the first one, stripped, so
            // "a = b=c" gives "b=c".
            return std::string(Strip(std::string_view(l.text).substr(eq + 1)));
        }
    }
    return def;
}

std::int32_t IniFile::ReadInteger(const std::string& section, const std::string& key,
                                  std::int32_t def) const {
    // A missing key gives def, and so does a present value that TryStrToInt refuses, an empty one
    // included.
    if (!HasKey(section, key)) return def;
    return TryStrToInt(ReadString(section, key, "")).value_or(def);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    if (!HasKey(section, key)) return def;
    // A present value that is not a truth value, an empty one included, throws ConvertError
    // instead of giving def.
    return StrToBool(ReadString(section, key, ""));
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    for (Line& l : lines_) {
        if (l.isKey && SameName(l.section, section) && SameName(l.key, key)) {
            // Only the first matching line is rewritten, keeping the key as spelled in the file;
            // blanks around '=' are lost, and later duplicates stay as they are.
            l.text = l.key + "=" + value;
            return;
        }
    }
    Line added;
    added.text = key + "=" + value;
    added.section = section;
    added.key = key;
    added.isKey = true;

    // After the last non-blank line of the first section of that name.
    std::size_t insertAt = lines_.size();
    bool found = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].isSection && SameName(lines_[i].section, section)) {
            found = true;
            insertAt = i + 1;
            // The scan runs up to the next section header and keeps the position after the last
            // non-blank line, so trailing blank lines stay below the new key. Example: "[A]",
            // "x=1", "", "[B]" gives insertAt 2.
            for (std::size_t j = i + 1; j < lines_.size() && !lines_[j].isSection; ++j) {
                if (!Strip(lines_[j].text).empty()) insertAt = j + 1;
            }
            break;
        }
    }
    // The unnamed section has no header, so its keys go after the last non-blank line before the
    // first header, or at the very top.
    if (!found && section.empty()) {
        // Keys before the first section.
        insertAt = 0;
        for (std::size_t j = 0; j < lines_.size() && !lines_[j].isSection; ++j) {
            if (!Strip(lines_[j].text).empty()) insertAt = j + 1;
        }
        found = true;
    }
    // A section not present yet is appended at the end, header first.
    if (!found) {
        Line head;
        head.text = "[" + section + "]";
        head.section = section;
        head.isSection = true;
        lines_.push_back(std::move(head));
        lines_.push_back(std::move(added));
        return;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(added));
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, std::int64_t value) {
    WriteString(section, key, IntToStr(value));
}

std::string IniFile::Serialize() const {
    std::string out;
    for (const Line& l : lines_) {
        // Every line, the last included, ends in CR LF, whatever line ends the file had when read.
        out += l.text;
        out += "\r\n";
    }
    return out;
}

void IniFile::Save() const { WriteFileAtomically(path_, Serialize()); }

}  // namespace wl
