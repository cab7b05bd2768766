/*
 * Converts tab-separated KM and WRD word lists into word book lines of the form
 * word[phonetic]meaning, each ended by CR LF. ConvertLine splits one line; ConvertWordListLines
 * applies it to lines in memory, and ConvertWordList to a file, building the whole output before
 * writing it atomically.
 */
#include "wordbook/WordListConvert.h"

#include <cerrno>
#include <cstring>

#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "base/FileName.h"
#include "base/LineReader.h"
#include "wordbook/TextEncoding.h"

namespace wl {

std::string ConvertLine(std::string_view line) {
    // Pos is 1-based and 0 when absent: the word ends at the tab before a slashed phonetic, else
    // at a double tab; for "apple\t/ab/\tfruit" k is 6 and word is "apple".
    std::int64_t k = Pos("\t/", line);
    if (k == 0) k = Pos("\t\t", line);
    const std::string word = Trim(Sub(line, 1, k - 1));
    const std::string rest = Trim(Sub(line, k, static_cast<std::int64_t>(line.size())));
    // In that trace rest is "/ab/\tfruit" and j is 4, so the phonetic is "ab" and the meaning
    // "fruit".
    std::int64_t j = Pos("/\t", rest);
    if (j == 0) j = Pos("\t\t", rest);
    std::string phonetic;
    std::string meaning;
    // No closing slash nor double tab: all of rest is the meaning, so "apple\t\tfruit" gives
    // "apple[]fruit".
    if (j == 0) {
        meaning = Trim(rest);
    } else {
        phonetic = Trim(Sub(rest, 2, j - 2));
        meaning = Trim(Sub(rest, j + 1, static_cast<std::int64_t>(rest.size())));
    }
    return word + "[" + phonetic + "]" + meaning;
}

bool IsEvidentlyUtf8List(std::string_view bytes) {
    std::string joined;
    for (const std::string& l : SplitLines(bytes)) {
        joined += l;
        joined += '\n';
    }
    return IsEvidentlyUtf8(joined);
}

std::string ConvertWordListLines(const StringList& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += ConvertLine(l);
        out += "\r\n";
    }
    return out;
}

void ConvertWordList(const std::string& inputPath, const std::string& outputPath) {
    LineReader reader(inputPath);
    if (!reader.IsOpen())
        throw IoError("Cannot open \"" + FileNameToUtf8(inputPath) + "\": " + std::strerror(errno));
    std::string out;
    std::string_view line;
    // Whether the whole input reads as UTF-8 and as GBK; line breaks are
    // ASCII, so line by line is the same as the whole.
    bool bom = false;
    bool multiByte = false;
    bool utf8 = true;
    bool gbk = true;
    for (bool first = true; reader.ReadLineView(line); first = false) {
        if (first) bom = StartsWithUtf8Bom(line);
        // Once a byte of 0x80 or above has been seen, later lines are not scanned again.
        if (!multiByte)
            for (char c : line) multiByte = multiByte || static_cast<unsigned char>(c) >= 0x80;
        utf8 = utf8 && IsWellFormedUtf8(line);
        gbk = gbk && IsWellFormedGbk(line);
        out += ConvertLine(line);
        out += "\r\n";
    }
    reader.Close();
    // A byte order mark alone decides; otherwise pure ASCII never counts as UTF-8, and text that
    // is also well-formed GBK is kept as a GBK list.
    if (bom || (multiByte && utf8 && !gbk))
        throw WordListFormatError("\"" + FileNameToUtf8(inputPath) +
                                  "\" is UTF-8 text, not a KM or WRD word list (GBK); "
                                  "import it as a text word list instead");
    WriteFileAtomically(outputPath, out);
}

}  // namespace wl
