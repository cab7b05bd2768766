/*
 * Builds the tab-separated export: a fixed header, then one line for each non-empty word of three
 * parallel GBK lists. Each field is converted to UTF-8, the phonetic through PhoneticToIpa, and
 * quoted when it needs it. ExportTextList returns the bytes; ExportTextListFile writes them and
 * returns the count of entries.
 */
#include "wordbook/TextListExport.h"

#include "base/AtomicFile.h"
#include "base/Gbk.h"
#include "wordbook/Phonetic.h"

namespace wl {

namespace {

void AppendField(std::string& out, const std::string& utf8, bool first) {
    // Quoting is needed for a tab or a quote, and for a "#" opening the first column, which would
    // read as a header line. For example, a"b is written as "a""b".
    const bool quote = utf8.find_first_of("\t\"") != std::string::npos ||
                       (first && !utf8.empty() && utf8.front() == '#');
    if (!quote) {
        out += utf8;
        return;
    }
    out += '"';
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Past the end of a shorter list this gives an empty field, so lists of unequal length are never
// overrun. The static empty string keeps the returned reference valid.
const std::string& At(const StringList& list, std::size_t i) {
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

std::size_t AppendEntries(std::string& out, const StringList& words, const StringList& phonetics,
                          const StringList& meanings) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Blank words produce no line and are not counted.
        if (words[i].empty()) continue;
        AppendField(out, GbkToUtf8(words[i]), true);
        out += '\t';
        AppendField(out, PhoneticToIpa(At(phonetics, i)), false);
        out += '\t';
        AppendField(out, GbkToUtf8(At(meanings, i)), false);
        out += '\n';
        ++n;
    }
    return n;
}

constexpr const char* kHeader =
    "#separator:tab\n"
    "#html:false\n"
    "#columns:Word\tPhonetic\tMeaning\n";

}  // namespace

std::string ExportTextList(const StringList& words, const StringList& phonetics,
                           const StringList& meanings) {
    std::string out = kHeader;
    AppendEntries(out, words, phonetics, meanings);
    return out;
}

std::size_t ExportTextListFile(const std::string& path, const StringList& words,
                               const StringList& phonetics, const StringList& meanings) {
    std::string out = kHeader;
    const std::size_t n = AppendEntries(out, words, phonetics, meanings);
    WriteFileAtomically(path, out);
    return n;
}

}  // namespace wl
