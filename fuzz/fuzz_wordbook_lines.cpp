// Line reading and the word book line split. The file reader and the
// in-memory splitter must agree line for line, and every split must be made
// of bytes of the line.
#include <string>

#include "FuzzSupport.h"
#include "base/LineReader.h"
#include "wordbook/DictDB.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsView(data, size);
    const wl::StringList lines = wl::SplitLines(bytes);

    fuzz::TempFile file(bytes);
    wl::LineReader reader(file.Path());
    fuzz::Check(reader.IsOpen());
    std::string line;
    std::size_t i = 0;
    while (reader.ReadLine(line)) {
        fuzz::Check(i < lines.size() && lines[i] == line);
        ++i;
    }
    fuzz::Check(i == lines.size());

    for (const std::string& l : lines) {
        const wl::Entry e = wl::SplitEntry(l);
        fuzz::Check(e.word.size() + e.code.size() + e.meaning.size() <= l.size());
        fuzz::Check(wl::DecodeYb(e.code).size() == e.code.size());
    }
    return 0;
}
