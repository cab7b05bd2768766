#pragma once

// Conversion of KM and WRD word lists (TAB-separated fields) into word book
// lines: word "[" phonetic "]" meaning.

#include <string>
#include <string_view>

#include "base/ByteString.h"

namespace wl {

// One input line to one output line (without its CR LF).
std::string ConvertLine(std::string_view line);

// Converts every line of the list at inputPath and writes the word book to
// outputPath atomically (each line ended by CR LF). Throws IoError when the
// input cannot be read or the output cannot be written; on failure nothing is
// left at outputPath that was not there before.
void ConvertWordList(const std::string& inputPath, const std::string& outputPath);

// The same over lines in memory: the output file's bytes.
std::string ConvertWordListLines(const StringList& lines);

}  // namespace wl
