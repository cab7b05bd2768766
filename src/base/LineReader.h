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
    // As ReadLine, without copying: line points into the reader's buffer and
    // stays valid until the next call.
    bool ReadLineView(std::string_view& line);
    // The next run of whole lines as they stand in the file, each ended by
    // LF or CR LF (the last line of the file may lack its break), about
    // maxBytes long or one line when that is longer. Lone CRs and everything
    // from a 0x1A on are already removed. False at the end of the file;
    // throws IoError on a read error.
    bool ReadBlock(std::string_view& block, std::size_t maxBytes);
    void Close();

private:
    bool Fill();
    void Normalize(std::size_t from);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;       // end of the valid bytes in buffer_
    std::size_t normFrom_ = 0;  // bytes before this are free of lone CRs
    std::size_t scanned_ = 0;   // bytes after pos_ known to hold no LF
    bool eof_ = false;
};

// The same rules over bytes in memory.
StringList SplitLines(std::string_view bytes);

}  // namespace wl
