/*
 * Keeps the set of words a learner has marked as known for a book, in one file per book under the
 * learner's folder. Parse and Serialize convert between the set and the file's lines.
 * LoadKnownWords fills the state's marks when a book is opened. SetWordKnown changes one mark,
 * writes the whole file, and only then updates the state. Both recount the book's unknown words
 * afterwards, and SetWordKnown relies on LoadKnownWords having set the book and any read error
 * first.
 */
#include "player/KnownWords.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "base/FileName.h"
#include "base/LineReader.h"
#include "player/BarState.h"

namespace wl {

// Sorting pointers avoids copying the strings. Because the set has no order, sorting makes the
// same marks always give the same bytes.
std::string KnownWords::Serialize() const {
    std::vector<const std::string*> sorted;
    sorted.reserve(words_.size());
    for (const std::string& w : words_) sorted.push_back(&w);
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string* a, const std::string* b) { return *a < *b; });
    std::string out;
    for (const std::string* w : sorted) {
        out += *w;
        out += "\r\n";
    }
    return out;
}

// Duplicate lines collapse into one mark.
KnownWords KnownWords::Parse(std::string_view bytes) {
    KnownWords k;
    for (const std::string& line : SplitLines(bytes)) {
        const std::string_view w = TrimView(line);
        if (!w.empty()) k.words_.emplace(w);
    }
    return k;
}

// An empty result means the book's name cannot name a marks file. LoadKnownWords then loads
// nothing and SetWordKnown throws.
std::string KnownWordsPath(const std::string& dataPath, const std::string& book) {
    if (book.empty() || book == "." || book == ".." ||
        book.find_first_of("/\\") != std::string::npos)
        return {};
    return dataPath + "/known/" + book + ".known";
}

// Each entry of words is counted, duplicates included. For example, 5 words with "a" twice and "a"
// marked gives 3. The count is kept in 64 bits and clamped to the int32 range.
std::int32_t UnknownCount(const StringList& words, const KnownWords& known) {
    auto n = static_cast<std::int64_t>(words.size());
    if (!known.Empty()) {
        for (const std::string& w : words)
            if (known.Contains(w)) --n;
    }
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

std::string UnknownLeftText(std::int32_t left) { return "未熟词" + std::to_string(left) + "个"; }

void LoadKnownWords(BarState& state, const std::string& book) {
    // The marks are cleared before reading, so an unreadable file leaves no marks rather than the
    // previous book's.
    state.knownWords.Clear();
    state.knownBook = book;
    state.knownError.clear();
    const std::string path = KnownWordsPath(state.dataPath, book);
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec)) {
        try {
            state.knownWords = KnownWords::Parse(ReadFile(path));
        } catch (const IoError& e) {
            state.knownError = e.what();
        }
    }
    state.unknownLeft = UnknownCount(state.words, state.knownWords);
}

bool SetWordKnown(BarState& state, const std::string& word, bool known) {
    // An unchanged mark returns false before the read-error check, so a no-op never throws.
    if (word.empty() || state.knownWords.Contains(word) == known) return false;
    // Writing after a failed read would replace the file's real marks with just this one change.
    if (!state.knownError.empty())
        throw IoError("the known words of this book could not be read: " + state.knownError);
    const std::string path = KnownWordsPath(state.dataPath, state.knownBook);
    if (path.empty()) throw IoError("no known words can be kept for this book's name");
    // The change is made on a copy, so a failed write leaves the state's marks as they were.
    KnownWords changed = state.knownWords;
    if (known)
        changed.Mark(word);
    else
        changed.Unmark(word);
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw IoError("Cannot create the folder \"" + FileNameToUtf8(folder.string()) +
                      "\": " + ec.message());
    WriteFileAtomically(path, changed.Serialize());
    // The state is updated only after the file has been written.
    state.knownWords = std::move(changed);
    state.unknownLeft = UnknownCount(state.words, state.knownWords);
    return true;
}

}  // namespace wl
