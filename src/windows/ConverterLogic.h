#pragma once

// "转存" of the word list conversion, shared by the conversion dialog and the
// settings window's import group: open the input, ask for the output name,
// convert.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ByteString.h"

namespace wl {

// inputField: the edit field's text as a file path (bytes); it is trimmed.
// The input is opened and its first bytes read before askOutput is called,
// so an unreadable input throws IoError without a save dialog, and evident
// UTF-8 text (IsEvidentlyUtf8) throws WordListFormatError without one. askOutput
// returns the output path, empty when the user cancels: then nothing is
// written and the result is false. Otherwise ConvertWordList writes the
// output atomically (IoError on failure, nothing half-written is left) and
// the result is true.
bool RunConversion(std::string_view inputField, const std::function<std::string()>& askOutput);

// The message box text (UTF-8) of a refused conversion: the input is UTF-8
// text, to be imported as a text word list.
inline constexpr const char* kUtf8ListRefusedText =
    "这是UTF-8文本，不是石竹或蓝鲸词表，未转存。请用\"文本词表\"的\"导入\"。";

// Import of a UTF-8 text word list into the learner's folder: the book is
// named after the input file (stem, GBK bytes) and written to
// folder/stem.dst, or folder/stem-2.dst and so on when that name is taken,
// so that no book is replaced. Throws IoError or WordListFormatError
// (nothing written).
struct TextImportDone {
    std::string bookName;  // GBK
    std::int64_t entries = 0;
    std::int64_t skipped = 0;
    std::vector<std::int64_t> skippedLines;
};
TextImportDone ImportTextListToFolder(const std::string& inputPath, const std::string& stem,
                                      const std::string& folder);
// "导入了N个单词，跳过M行（第a, b行）。新词库：name" (UTF-8).
std::string TextImportDoneText(const TextImportDone& done);

// The export of a book into the learner's folder: folder/book.tsv (a book
// name that cannot name a file there gives "wordlark.tsv"), replaced
// atomically. Returns the path; throws IoError.
std::string ExportBookToFolder(const std::string& folder, const std::string& book,
                               const StringList& words, const StringList& phonetics,
                               const StringList& meanings, std::size_t& entries);

}  // namespace wl
