#pragma once

// Known words: the words of a book the learner has marked as known, and the
// rule that lets the player pass over them.
//
// The marks of a book live in the learner's folder (BarState::dataPath), in
// "known/<book>.known": one word per line (GBK, CR LF), sorted by bytes,
// replaced atomically on every change. The subfolder keeps them out of the
// book catalogue.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "base/ByteString.h"

namespace wl {

class KnownWords {
  public:
    bool Contains(const std::string& word) const { return words_.count(word) != 0; }
    bool Empty() const { return words_.empty(); }
    std::size_t Size() const { return words_.size(); }
    // True when the mark was not there (Mark) or was there (Unmark).
    bool Mark(const std::string& word) { return words_.insert(word).second; }
    bool Unmark(const std::string& word) { return words_.erase(word) != 0; }
    void Clear() { words_.clear(); }

    // The file's bytes: one word per line, sorted, CR LF.
    std::string Serialize() const;
    // From a file's bytes: each line trimmed, blank lines passed over.
    static KnownWords Parse(std::string_view bytes);

  private:
    std::unordered_set<std::string> words_;
};

// dataPath + "/known/" + book + ".known"; empty when the book's name cannot
// name a file there (empty, ".", "..", or holding "/" or "\").
std::string KnownWordsPath(const std::string& dataPath, const std::string& book);

// How many of words are not marked.
std::int32_t UnknownCount(const StringList& words, const KnownWords& known);

// "未熟词" + left + "个" (UTF-8): the count the bar's hint and the progress
// strip add while a book has marks.
std::string UnknownLeftText(std::int32_t left);

// What the bar shows when every word play can reach is marked (UTF-8).
inline constexpr const char* kAllKnownText = "可播放的单词都已标为熟词";

struct BarState;

// Reads the marks of book from state.dataPath into state (no file: no
// marks) and counts the unknown words of state's lists. A file that exists
// but cannot be read leaves no marks and keeps the reason in
// state.knownError, so that no later change overwrites that file.
void LoadKnownWords(BarState& state, const std::string& book);

// Marks (known) or unmarks word in state's marks, writes the marks file and
// counts again. Returns false when nothing changed (then nothing is
// written). Throws IoError when the file cannot be written; the marks are
// then as they were.
bool SetWordKnown(BarState& state, const std::string& word, bool known);

}  // namespace wl
