// Import of UTF-8 text word lists over arbitrary bytes. Input that is no
// UTF-8 is refused; otherwise every input line becomes an entry or is
// skipped, and every entry is one book line whose word is not empty and
// splits back out of it.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "base/ByteString.h"
#include "base/LineReader.h"
#include "wordbook/TextEncoding.h"
#include "wordbook/TextListImport.h"
#include "wordbook/WordStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsView(data, size);
    const std::string_view body = wl::StartsWithUtf8Bom(bytes) ? bytes.substr(3) : bytes;
    for (const wl::ImportColumns columns : {wl::ImportColumns::Auto, wl::ImportColumns::WordMeaning,
                                            wl::ImportColumns::WordPhoneticMeaning}) {
        wl::ImportResult r;
        try {
            r = wl::ImportTextList(bytes, wl::ImportOptions{columns, size % 2 == 0});
        } catch (const wl::WordListFormatError&) {
            fuzz::Check(!wl::IsWellFormedUtf8(body));
            return 0;
        }
        const auto lines = static_cast<std::int64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        fuzz::Check(r.entries + r.skipped <= lines + 1);
        fuzz::Check(r.skippedLines.size() <= wl::ImportResult::kListedSkips);
        fuzz::Check(std::is_sorted(r.skippedLines.begin(), r.skippedLines.end()));
        for (const std::int64_t n : r.skippedLines) fuzz::Check(n >= 1 && n <= lines + 1);
        fuzz::Check(r.book.find('\x1A') == std::string::npos);
        const wl::StringList book = wl::SplitLines(r.book);
        fuzz::Check(static_cast<std::int64_t>(book.size()) == r.entries);
        for (const std::string& line : book) {
            fuzz::Check(line.find('\r') == std::string::npos);
            const wl::Entry e = wl::SplitEntry(line);
            fuzz::Check(!e.word.empty());
            fuzz::Check(line.compare(0, e.word.size() + 1, e.word + "[") == 0);
        }
    }
    return 0;
}
