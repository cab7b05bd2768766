// Word list conversion: one output line per input line, each ending in
// CR LF and holding the brackets the converter writes.
#include <string>

#include "FuzzSupport.h"
#include "base/LineReader.h"
#include "wordbook/WordListConvert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wl::StringList in = wl::SplitLines(fuzz::AsView(data, size));
    const std::string out = wl::ConvertWordListLines(in);

    std::size_t lines = 0;
    for (std::size_t pos = 0; (pos = out.find("\r\n", pos)) != std::string::npos; pos += 2) ++lines;
    fuzz::Check(lines == in.size());
    for (const std::string& l : in) {
        const std::string c = wl::ConvertLine(l);
        fuzz::Check(c.find('[') != std::string::npos && c.find(']') != std::string::npos);
    }
    return 0;
}
