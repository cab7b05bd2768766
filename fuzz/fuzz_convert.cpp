// Word list conversion over arbitrary bytes. The file conversion refuses
// exactly the inputs IsEvidentlyUtf8List names, writing nothing; otherwise it writes
// exactly what the in-memory conversion gives for the same lines, one line
// per input line, each ended by CR LF; a converted line read back as a word
// book line gives the converter's word, phonetic and meaning again whenever
// those parts hold no bracket of their own.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "base/AtomicFile.h"
#include "base/ByteString.h"
#include "base/LineReader.h"
#include "wordbook/WordListConvert.h"
#include "wordbook/WordStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsView(data, size);
    const wl::StringList in = wl::SplitLines(bytes);
    const std::string out = wl::ConvertWordListLines(in);

    // Evident UTF-8 text is refused and nothing is written; every other
    // input is converted.
    fuzz::TempDir dir;
    dir.Write("list.km", bytes);
    const bool refused = wl::IsEvidentlyUtf8List(bytes);
    try {
        wl::ConvertWordList(dir.Path() + "/list.km", dir.Path() + "/out.dst");
        fuzz::Check(!refused);
        fuzz::Check(wl::ReadFile(dir.Path() + "/out.dst") == out);
    } catch (const wl::WordListFormatError&) {
        fuzz::Check(refused);
        fuzz::Check(!wl::FileExists(dir.Path() + "/out.dst"));
    }

    const wl::StringList back = wl::SplitLines(out);
    fuzz::Check(back.size() == in.size());
    fuzz::Check(out.empty() || out.ends_with("\r\n"));
    for (std::size_t i = 0; i < in.size(); ++i) {
        const std::string c = wl::ConvertLine(in[i]);
        fuzz::Check(back[i] == c);
        fuzz::Check(c.find('[') != std::string::npos && c.find(']') != std::string::npos);
        // With no bracket of its own in any part, the line splits back into
        // exactly the parts the converter wrote (they are trimmed).
        if (std::count(c.begin(), c.end(), '[') != 1 || std::count(c.begin(), c.end(), ']') != 1)
            continue;
        const wl::Entry e = wl::SplitEntry(c);
        fuzz::Check(e.word + "[" + e.code + "]" + e.meaning == c);
    }
    return 0;
}
