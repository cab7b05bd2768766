#pragma once

// Conversion of KM and WRD word lists (TAB-separated fields) into word book
// lines: word "[" phonetic "]" meaning.

#include <stdexcept>
#include <string>
#include <string_view>

#include "base/ByteString.h"

namespace wl {

// A word list is not in the form its reader takes (for instance UTF-8
// text given to the KM/WRD converter); nothing is written.
class WordListFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One input line to one output line (without its CR LF).
std::string ConvertLine(std::string_view line);

// Converts every line of the list at inputPath and writes the word book to
// outputPath atomically (each line ended by CR LF). Throws IoError when the
// input cannot be read or the output cannot be written, WordListFormatError
// when the input is evidently UTF-8 text (IsEvidentlyUtf8) rather than a GBK
// list; on failure nothing is left at outputPath that was not there before.
void ConvertWordList(const std::string& inputPath, const std::string& outputPath);

// Whether a list's bytes, read into lines as ConvertWordList reads them,
// are evidently UTF-8 text (IsEvidentlyUtf8): what ConvertWordList refuses.
bool IsEvidentlyUtf8List(std::string_view bytes);

// The same over lines in memory: the output file's bytes.
std::string ConvertWordListLines(const StringList& lines);

}  // namespace wl
