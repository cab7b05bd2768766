#pragma once

// Reads a text file line by line with the word book rules: CR LF or a lone
// LF ends a line; a CR not followed by LF is dropped; a byte 0x1A ends the
// file wherever it stands. A final line break yields no extra empty line.
// Buffered: suitable for files of any size and lines of any length.

#include <cstdio>
#include <string>
#include <string_view>

#include "base/ByteString.h"

namespace wl {

class LineReader {
public:
    // Opens path for reading; check IsOpen().
    explicit LineReader(const std::string& path);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool IsOpen() const;
    // Reads the next line into line (without its break). False at the end of
    // the file; throws IoError on a read error.
    bool ReadLine(std::string& line);
    void Close();

private:
    bool Fill();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool eof_ = false;
};

// The same rules over bytes in memory.
StringList SplitLines(std::string_view bytes);

}  // namespace wl
