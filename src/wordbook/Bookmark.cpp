#include "wordbook/Bookmark.h"

#include "base/AtomicFile.h"
#include "base/Convert.h"
#include "base/LineReader.h"

namespace wl {

std::string FormatBookmark(std::string_view name, std::int32_t start, std::int32_t end) {
    return std::string(name) + "/" + IntToStr(start) + "-" + IntToStr(end);
}

BookmarkFields SplitBookmark(std::string_view line) {
    const std::int64_t p1 = Pos("/", line);
    // The first "-" after the "/" (with no "/", the first "-" of the line),
    // so that a book name such as cet-4 keeps its "-".
    std::int64_t p2 = Pos("-", line.substr(static_cast<std::size_t>(p1)));
    if (p2 > 0) p2 += p1;
    const auto len = static_cast<std::int64_t>(line.size());
    BookmarkFields f;
    f.name = Trim(Sub(line, 1, p1 - 1));
    f.start = Trim(Sub(line, p1 + 1, p2 - p1 - 1));
    f.end = Trim(Sub(line, p2 + 1, len - p2));
    return f;
}

Bookmark ParseBookmark(std::string_view line) {
    BookmarkFields f = SplitBookmark(line);
    Bookmark b;
    b.name = std::move(f.name);
    b.start = StrToInt(f.start);
    b.end = StrToInt(f.end);
    return b;
}

StringList ReadBookmarkLines(const std::string& path) {
    if (!FileExists(path)) return {};
    return SplitLines(ReadFile(path));
}

void AppendBookmarkLine(const std::string& path, std::string_view line) {
    std::string bytes = FileExists(path) ? ReadFile(path) : std::string();
    // Bytes after a 0x1A are never read as lines: a new line must go before.
    const auto z = bytes.find('\x1A');
    if (z != std::string::npos) bytes.resize(z);
    if (!bytes.empty() && bytes.back() != '\n') bytes += bytes.back() == '\r' ? "\n" : "\r\n";
    bytes += line;
    bytes += "\r\n";
    WriteFileAtomically(path, bytes);
}

void WriteBookmarkLines(const std::string& path, const StringList& lines) {
    std::string bytes;
    for (const std::string& l : lines) {
        bytes += l;
        bytes += "\r\n";
    }
    WriteFileAtomically(path, bytes);
}

}  // namespace wl
