/*
 * Checks that LineReader, read line by line or in blocks of whole lines, splits a file exactly as
 * SplitLines splits the same bytes in memory. A shared table covers the line-end rules: CR LF or
 * LF ends a line, a lone CR is dropped, a last line without an end still counts, Ctrl-Z (0x1A)
 * ends the text, and NUL bytes stay inside a line. Large random files then test the reader's
 * buffering, and two further tests cover a missing file and a read error.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/Errors.h"
#include "base/LineReader.h"
#include "support/TempDir.h"

namespace wl {
namespace {

// Collects every line through ReadLine, and expects the file to open.
StringList ReadAll(const std::string& path) {
    LineReader r(path);
    EXPECT_TRUE(r.IsOpen());
    StringList out;
    std::string line;
    while (r.ReadLine(line)) out.push_back(line);
    return out;
}

// Lines rebuilt from ReadBlock's runs of whole lines.
StringList ReadAllBlocks(const std::string& path, std::size_t maxBytes) {
    LineReader r(path);
    StringList out;
    std::string_view block;
    // Each block must be non-empty and made of whole lines. It is split again here on LF, with one
    // trailing CR dropped per line, so the result can be compared with ReadLine's.
    while (r.ReadBlock(block, maxBytes)) {
        EXPECT_FALSE(block.empty());
        while (!block.empty()) {
            const auto lf = block.find('\n');
            std::string_view line = block.substr(0, lf);
            // When the block's last line has no LF, npos takes the whole rest of the block.
            block.remove_prefix(lf == std::string_view::npos ? block.size() : lf + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Only a CR directly before an LF may reach a block; a lone CR must already be gone.
            EXPECT_EQ(line.find('\r'), std::string_view::npos);
            out.emplace_back(line);
        }
    }
    return out;
}

struct LineCase {
    std::string bytes;
    StringList want;
};

// Each entry pairs file bytes with the expected lines. For example, "a\r\r\nb" gives "a" and "b"
// because the lone CR is dropped and the CR LF ends the line.
const LineCase kLineCases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\nb\r\n", {"a", "b"}},
    {"a\r\nb", {"a", "b"}},
    {"a\nb\n", {"a", "b"}},
    {"a\r\n\r\n", {"a", ""}},
    {"\r\n", {""}},
    {"a\rb\r\n", {"ab"}},
    {"a\r", {"a"}},
    {"\r", {}},
    {"a\r\r\nb", {"a", "b"}},
    {"a\r\nb\x1A"
     "c\r\nd\r\n",
     {"a", "b"}},
    {"\x1A"
     "abc",
     {}},
    {"a\r\n\x1A", {"a"}},
    {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    {"\n\n", {"", ""}},
};

TEST(LineReader, LineRulesInMemoryAndFromFile) {
    test::TempDir dir;
    for (const LineCase& c : kLineCases) {
        EXPECT_EQ(SplitLines(c.bytes), c.want) << testing::PrintToString(c.bytes);
        const std::string path = dir.Write("f.txt", c.bytes);
        EXPECT_EQ(ReadAll(path), c.want) << testing::PrintToString(c.bytes);
        // A 3-byte limit is shorter than several lines here, and the blocks must still rebuild the
        // same whole lines.
        EXPECT_EQ(ReadAllBlocks(path, 3), c.want) << testing::PrintToString(c.bytes);
    }
}

// Long files cross the reader's buffer boundaries at every kind of byte: a
// CR LF split across two reads, a lone CR at a buffer's end, lines longer
// than the buffer.
TEST(LineReader, AgreesWithSplitLinesAcrossBufferBoundaries) {
    test::TempDir dir;
    // A fixed seed of 7 makes the files the same on every run.
    std::mt19937 rng(7);
    // CR and LF are two of the six symbols, so about a third of the bytes are line ends and CR LF
    // pairs land at random offsets. 0xB5 adds a non-ASCII byte.
    const char alphabet[] = {'a', 'b', '\r', '\n', ' ', '\xB5'};
    for (int round = 0; round < 4; ++round) {
        std::string bytes;
        // Sizes run from 700000 to 703000 bytes.
        const std::size_t size = 700000 + static_cast<std::size_t>(round) * 1000;
        bytes.reserve(size);
        for (std::size_t i = 0; i < size; ++i) {
            // Round 3: one line of 600 KB in the middle.
            if (round == 3 && i > 100000 && i < 700000) {
                bytes.push_back('x');
                continue;
            }
            bytes.push_back(alphabet[rng() % sizeof alphabet]);
        }
        const std::string path = dir.Write("big.txt", bytes);
        const StringList want = SplitLines(bytes);
        EXPECT_EQ(ReadAll(path), want);
        // This reads the same file again in blocks of up to 16 KB.
        EXPECT_EQ(ReadAllBlocks(path, 16 * 1024), want);
    }
}

TEST(LineReader, MissingFileIsNotOpen) {
    LineReader r("/nonexistent/folder/file.dst");
    EXPECT_FALSE(r.IsOpen());
    std::string line;
    // A reader that failed to open reports no lines instead of throwing.
    EXPECT_FALSE(r.ReadLine(line));
}

TEST(LineReader, ReadErrorThrows) {
    // Reading a folder fails with EISDIR after a successful open.
    test::TempDir dir;
    LineReader r(dir.Path());
    // If the open itself fails on this system, the check is skipped.
    if (r.IsOpen()) {
        std::string line;
        EXPECT_THROW(r.ReadLine(line), IoError);
    }
}

}  // namespace
}  // namespace wl
