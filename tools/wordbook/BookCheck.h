#pragma once

// The checks of `wordbook check`: which lines of a word book the program
// cannot read as entries, and why. Plain C++, no file system beyond reading
// the book.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

// Offset of the first byte that does not start or continue a valid GB18030
// character (GBK's two-byte forms, the four-byte forms GB18030 assigns);
// npos when all are valid.
std::size_t FirstInvalidGb18030(std::string_view bytes);

// The same for UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF).
std::size_t FirstInvalidUtf8(std::string_view bytes);

// bytes with each byte that is not valid UTF-8 replaced by U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// What is wrong with one line of a book ("" when nothing): bytes of the
// wrong encoding (with their byte position, from 1), an empty line, a
// missing or misplaced bracket, an empty word. Problems are joined by "; ".
// utf8: the book starts with a UTF-8 byte order mark.
std::string LineProblem(std::string_view line, bool utf8);

struct BrokenLine {
    std::int64_t number = 0;  // line number, from 1
    std::string problem;
    std::string text;  // the line as read (GBK, or UTF-8 in a UTF-8 book)
};

struct BookCheck {
    std::int64_t lines = 0;
    bool utf8 = false;  // the book starts with a UTF-8 byte order mark
    std::vector<BrokenLine> broken;
};

// Reads the book at path with the loader's line rules; throws IoError when
// it cannot be read.
BookCheck CheckBook(const std::string& path);

}  // namespace wl
