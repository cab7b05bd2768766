/*
 * Covers the file side of conversion, import and export. RunConversion first checks that the input
 * can be read and is not UTF-8 text, then asks for an output name and converts. The import picks a
 * free book name in the folder before writing, and the export derives the .tsv path from the book
 * name. A text helper builds the import summary message.
 */
#include "windows/ConverterLogic.h"

#include <cerrno>
#include <cstring>

#include "base/AtomicFile.h"
#include "base/ByteString.h"
#include "base/Errors.h"
#include "base/FileName.h"
#include "base/Gbk.h"
#include "base/LineReader.h"
#include "wordbook/TextEncoding.h"
#include "wordbook/TextListExport.h"
#include "wordbook/TextListImport.h"
#include "wordbook/WordListConvert.h"

namespace wl {

bool RunConversion(std::string_view inputField, const std::function<std::string()>& askOutput) {
    const std::string input = Trim(inputField);
    {
        // A folder opens but cannot be read: reading a first block finds it.
        LineReader reader(input);
        if (!reader.IsOpen())
            throw IoError("Cannot open \"" + FileNameToUtf8(input) + "\": " + std::strerror(errno));
        std::string_view block;
        reader.ReadBlock(block, 1);
    }
    // UTF-8 text is refused before a name is asked for.
    if (IsEvidentlyUtf8List(ReadFile(input)))
        throw WordListFormatError("\"" + FileNameToUtf8(input) +
                                  "\" is UTF-8 text, not a KM or WRD word list");
    const std::string output = askOutput();
    // An empty name means the save dialog was cancelled, so nothing is written.
    if (output.empty()) return false;
    ConvertWordList(input, output);
    return true;
}

}  // namespace wl

namespace wl {

namespace {

bool NamesAFile(const std::string& name) {
    // Rejects names that are empty, "." or "..", or that contain a path separator, so the result
    // stays a single file inside the folder.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

TextImportDone ImportTextListToFolder(const std::string& inputPath, const std::string& stem,
                                      const std::string& folder) {
    const std::string base = NamesAFile(stem) ? stem : "import";
    std::string name = base;
    // Tries base, base-2, up to base-999. If base-999 is also taken, n reaches 1000 and the loop
    // throws instead of replacing a book.
    for (int n = 2; FileExists(folder + "/" + name + ".dst"); ++n) {
        if (n > 999)
            throw IoError("no free book name for \"" + GbkToUtf8(base) + "\" in \"" +
                          FileNameToUtf8(folder) + "\"");
        name = base + "-" + std::to_string(n);
    }
    const ImportResult r = ImportTextListFile(inputPath, folder + "/" + name + ".dst");
    return TextImportDone{name, r.entries, r.skipped, r.skippedLines};
}

std::string TextImportDoneText(const TextImportDone& done) {
    std::string s = "导入了" + std::to_string(done.entries) + "个单词";
    if (done.skipped > 0) {
        s += "，跳过" + std::to_string(done.skipped) + "行（第";
        for (std::size_t i = 0; i < done.skippedLines.size(); ++i) {
            if (i > 0) s += ", ";
            s += std::to_string(done.skippedLines[i]);
        }
        // Fewer listed line numbers than skipped lines adds ", …". For example, skipped 3 with
        // lines {4,9} gives "跳过3行（第4, 9, ...行）".
        if (static_cast<std::int64_t>(done.skippedLines.size()) < done.skipped) s += ", ...";
        s += "行）";
    }
    return s + "。新词库：" + GbkToUtf8(done.bookName);
}

std::string ExportBookToFolder(const std::string& folder, const std::string& book,
                               const StringList& words, const StringList& phonetics,
                               const StringList& meanings, std::size_t& entries) {
    const std::string path = folder + "/" + (NamesAFile(book) ? book : "wordlark") + ".tsv";
    // entries is an out parameter that receives the number of exported entries.
    entries = ExportTextListFile(path, words, phonetics, meanings);
    return path;
}

}  // namespace wl
