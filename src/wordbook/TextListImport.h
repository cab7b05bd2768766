#pragma once

// Import of UTF-8 text word lists (as Anki, spreadsheets and other trainers
// export them) into a word book.
//
// The input: UTF-8, with or without a byte order mark. Fields are separated
// by tabs or commas: Anki's "#separator:" line decides, else a tab in the
// first data line, else a comma. A field that starts with '"' is quoted as
// in RFC 4180 ("" for a quote; separators and line breaks inside). Blank
// lines are passed over.
//
// The columns: Anki's "#columns:" line or a header row names them. A first
// line is a header when it names the word column (word, front, term,
// english, 单词, 英文 ...) and a phonetic (phonetic, ipa, pronunciation,
// 音标) or meaning column (meaning, back, definition, translation, 释义,
// 中文 ...); these are taken, other names are passed over. Without names a line of
// two fields is word, meaning and a line of three or more is word,
// phonetic, meaning (the rest passed over); ImportColumns fixes either
// layout instead. Anki's "#notetype column:", "#deck column:", "#guid
// column:" and "#tags column:" columns never count.
//
// The fields: HTML (Anki's default; off with "#html:false" or the option) is
// turned into plain text: tags and [sound:...] references go, <br> and block
// tags become a blank, entities such as &amp; are decoded, runs of blanks
// become one. Line breaks become blanks, each part is trimmed. A phonetic between slashes or
// brackets loses them; an IPA phonetic becomes the phonetic code where the
// code can express it (IpaToPhoneticCode), otherwise it is kept as given.
// The book holds GB18030 bytes, so that no character is lost.
//
// A line that cannot be used (no meaning column, an empty word, a word
// holding "[" or "]", a phonetic holding "]", an unclosed quote) is skipped
// and counted.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wordbook/WordListConvert.h"

namespace wl {

enum class ImportColumns {
    Auto,                 // names from the header, else by the number of fields
    WordMeaning,          // word, meaning
    WordPhoneticMeaning,  // word, phonetic, meaning
};

struct ImportOptions {
    ImportColumns columns = ImportColumns::Auto;
    bool html = true;  // fields may hold HTML (an Anki "#html:" line overrides)
};

struct ImportResult {
    std::string book;  // the word book's bytes: word[code]meaning CR LF per entry
    std::int64_t entries = 0;
    std::int64_t skipped = 0;
    std::vector<std::int64_t> skippedLines;  // the first few skipped lines (from 1)
    static constexpr std::size_t kListedSkips = 5;
};

// Throws WordListFormatError when bytes are not well-formed UTF-8.
ImportResult ImportTextList(std::string_view bytes, const ImportOptions& options = {});

// Reads inputPath, imports it and writes the book to outputPath atomically.
// Throws IoError (input unreadable, output not writable) or
// WordListFormatError (not UTF-8, or not one usable line); then nothing is
// written.
ImportResult ImportTextListFile(const std::string& inputPath, const std::string& outputPath,
                                const ImportOptions& options = {});

// "12 entries, 2 lines skipped (lines 3, 7)".
std::string ImportSummary(const ImportResult& result);

// Plain text of an HTML field: tags and [sound:...] dropped, <br> and block
// tags a blank, entities decoded (UTF-8 in and out).
std::string HtmlToText(std::string_view html);

}  // namespace wl
