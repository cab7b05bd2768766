#pragma once

// Export of a word book as a UTF-8 TSV word list: three header lines that
// Anki's text import reads as its settings ("#separator:tab", "#html:false",
// "#columns:Word<TAB>Phonetic<TAB>Meaning"), then one line per entry: word,
// phonetic in IPA (PhoneticToIpa) and meaning, separated by tabs, ended by
// LF. A field holding a tab or a quote, or starting with "#" in the first
// column, is quoted as in RFC 4180. Entries without a word (blank lines of
// the book) are left out. No byte order mark.

#include <string>

#include "base/ByteString.h"

namespace wl {

// The list's bytes for the three parallel lists of a loaded book (words,
// decoded phonetics, meanings; GBK).
std::string ExportTextList(const StringList& words, const StringList& phonetics,
                           const StringList& meanings);

// ExportTextList written to path atomically (IoError). Returns the number of
// entries written.
std::size_t ExportTextListFile(const std::string& path, const StringList& words,
                               const StringList& phonetics, const StringList& meanings);

}  // namespace wl
