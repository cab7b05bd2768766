/*
 * Checks word-book files line by line. CheckBook treats a UTF-8 byte-order mark on the first line
 * as choosing UTF-8 for the whole file, and GB18030 otherwise. It passes each line to LineProblem,
 * which reports an encoding error and then at most one bracket-layout problem, joined by "; ".
 */
#include "BookCheck.h"

#include "base/ByteString.h"
#include "base/Errors.h"
#include "base/LineReader.h"
#include "base/Utf8.h"
#include "wordbook/WordStore.h"

namespace wl {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

unsigned Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

bool InRange(unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

}  // namespace

std::size_t FirstInvalidGb18030(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned b1 = Byte(s, i);
        if (b1 < 0x80) {
            ++i;
            continue;
        }
        // A second byte of 0x40-0x7E or 0x80-0xFE makes a two-byte character, and 0x30-0x39 starts
        // a four-byte one.
        if (!InRange(b1, 0x81, 0xFE) || i + 1 >= s.size()) return i;
        const unsigned b2 = Byte(s, i + 1);
        if (InRange(b2, 0x40, 0x7E) || InRange(b2, 0x80, 0xFE)) {
            i += 2;
            continue;
        }
        if (!InRange(b2, 0x30, 0x39) || i + 3 >= s.size()) return i;
        const unsigned b3 = Byte(s, i + 2);
        const unsigned b4 = Byte(s, i + 3);
        if (!InRange(b3, 0x81, 0xFE) || !InRange(b4, 0x30, 0x39)) return i;
        // The four-byte forms in use: the rest of the BMP (81308130 to
        // 8431A439) and the supplementary planes (90308130 to E3329A35).
        const long linear =
            (((static_cast<long>(b1) - 0x81) * 10 + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 +
            (b4 - 0x30);
        // The four bytes are counted as one index from 81308130. Thus 81308130 gives 0, 8431A439
        // gives 39419, 90308130 gives 189000 and E3329A35 gives 1237575, and anything between the
        // two ranges or past the last is rejected.
        if (linear > 39419 && (linear < 189000 || linear > 1237575)) return i;
        i += 4;
    }
    return std::string_view::npos;
}

std::size_t FirstInvalidUtf8(std::string_view s) {
    Utf8Reader reader(s);
    for (Utf8Char c; true;) {
        const std::size_t at = reader.Position();
        if (!reader.Next(c)) return std::string_view::npos;
        // Returns where the bad character starts, not where the reader stopped.
        if (!c.Ok()) return at;
    }
}

std::string ValidUtf8(std::string_view bytes) {
    std::string out;
    for (std::size_t bad = FirstInvalidUtf8(bytes); bad != std::string_view::npos;
         bad = FirstInvalidUtf8(bytes)) {
        out.append(bytes.substr(0, bad));
        out += "\xEF\xBF\xBD";
        // Each replacement drops one byte at the bad position, and the rest is scanned again, so
        // "a\xFFb" becomes "a", U+FFFD, "b".
        bytes.remove_prefix(bad + 1);
    }
    return out.append(bytes);
}

std::string LineProblem(std::string_view line, bool utf8) {
    std::string problems;
    auto add = [&problems](const std::string& p) {
        if (!problems.empty()) problems += "; ";
        problems += p;
    };
    const std::size_t bad = utf8 ? FirstInvalidUtf8(line) : FirstInvalidGb18030(line);
    if (bad != std::string_view::npos)
        add(std::string(utf8 ? "invalid UTF-8" : "invalid GBK") + " at byte " +
            std::to_string(bad + 1));
    // A blank line gets no bracket checks, though an encoding error in it is still reported.
    if (TrimView(line).empty()) {
        add("empty line");
        return problems;
    }
    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']');
    // Uses the first '[' and the first ']', and only one layout problem is reported per line.
    if (open == std::string_view::npos && close == std::string_view::npos)
        add("no brackets");
    else if (open == std::string_view::npos)
        add("no \"[\"");
    else if (close == std::string_view::npos)
        add("no \"]\"");
    else if (close < open)
        add("\"]\" before \"[\"");
    else if (SplitEntry(line).word.empty())
        add("empty word");
    return problems;
}

BookCheck CheckBook(const std::string& path) {
    LineReader reader(path);
    if (!reader.IsOpen()) throw IoError("cannot read the word book \"" + path + "\"");
    BookCheck result;
    std::string line;
    while (reader.ReadLine(line)) {
        ++result.lines;
        // Only the first line is checked for the mark, and the broken-line record keeps the line
        // without it.
        if (result.lines == 1 && line.compare(0, kBom.size(), kBom) == 0) {
            result.utf8 = true;
            line.erase(0, kBom.size());
        }
        std::string problem = LineProblem(line, result.utf8);
        if (!problem.empty())
            result.broken.push_back(BrokenLine{result.lines, std::move(problem), line});
    }
    return result;
}

}  // namespace wl
