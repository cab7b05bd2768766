#pragma once

// The word book store: the folder of the word books, the catalogue of their
// names, loading one book into the three parallel lists, and the search over
// all books.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/ByteString.h"

namespace wl {

// One word book line split into its parts (the code not yet decoded).
struct Entry {
    std::string word;
    std::string code;
    std::string meaning;
};

// word "[" code "]" meaning; only the first "[" and the first "]" count,
// found byte by byte in the raw line; each part trimmed.
Entry SplitEntry(std::string_view line);

// Digits 0,2..9 -> R,E,Q,W,T,F,V,B,A; every other byte copied unchanged.
std::string DecodePhonetic(std::string_view code);

// One hit of a search, as the result list shows it.
struct SearchHit {
    std::int32_t number = 0;  // running number of the hit, from 1
    std::string word;         // SplitEntry word
    std::string phonetic;     // DecodePhonetic of the SplitEntry code
    std::string meaning;      // SplitEntry meaning
    std::string book;         // name of the book the line stands in
};

// Where a search writes its rows and its status text ("单词数量:" + count,
// in GBK bytes).
class SearchSink {
  public:
    virtual ~SearchSink() = default;
    virtual void AddRow(const SearchHit& hit) = 0;
    virtual void SetStatus(const std::string& gbkText) = 0;
};

class WordStore {
  public:
    static constexpr std::int32_t kMaxBooks = 1000;

    // Blank path (after trimming) -> current directory + "/data"; otherwise
    // path unchanged. Lists the books (ListBooks); throws IoError when the
    // folder cannot be listed. Not busy afterwards.
    explicit WordStore(const std::string& path);
    // The catalogue over two folders: path as above (the shipped books) and
    // ownPath, the learner's folder. A missing learner's folder adds no books;
    // a learner's book wins over a shipped book whose name matches without
    // regard to ASCII case. The single-folder rules (sorting, the cap, the
    // case-insensitive lookup) hold over the combined list. An empty ownPath
    // or one equal to path: one folder.
    WordStore(const std::string& path, const std::string& ownPath);

    // Reloads name's file into the three lists (cleared first, in the order
    // words, phonetics, meanings). A file that cannot be opened leaves the
    // lists and the busy flag untouched; never throws. Stops early, keeping what it
    // read, when the busy flag is cleared during the load.
    void LoadBook(const std::string& name, StringList& words, StringList& phonetics,
                  StringList& meanings);

    // Searches every catalogue book in order; calls the pump (at least every
    // few milliseconds, see SetPump) so the GUI stays alive; stops after the
    // line read next once StopSearch was called. Throws IoError when a
    // catalogue book cannot be opened or read (rows found so far stay).
    void SearchBooks(const std::string& text, bool exact, SearchSink& sink);
    void StopSearch();

    // The callback that lets the GUI process its pending messages. The search
    // calls it before the first line and then whenever pumpIntervalMs have
    // passed since the last call (0: before every line).
    void SetPump(std::function<void()> pump, int pumpIntervalMs = 10);

    // The file of a book: Folder() + "/" + name + ".dst"; when that does not
    // exist, a file whose name matches case-insensitively is used instead.
    // With a learner's folder, a match there (exact or case-insensitive)
    // comes first.
    std::string BookPath(const std::string& name) const;

    // Lists the folders again (after a book was added). Not while busy; a
    // folder that cannot be listed keeps the old catalogue. False when the
    // catalogue was not renewed.
    bool Refresh();

    // True while a load or a search runs; StopSearch clears it.
    bool IsBusy() const { return busy_; }
    // The catalogue: the books' names in sorted order, at most kMaxBooks.
    const StringList& BookNames() const { return bookNames_; }
    std::int32_t BookCount() const { return static_cast<std::int32_t>(bookNames_.size()); }
    // The folder of the word books (the shipped ones with two folders).
    const std::string& Folder() const { return folder_; }
    // The learner's folder, where new books go; Folder() with one folder.
    const std::string& OwnFolder() const { return ownFolder_.empty() ? folder_ : ownFolder_; }

  private:
    void ListBooks();

    bool busy_ = false;
    StringList bookNames_;
    std::string folder_;
    std::string ownFolder_;  // empty: one folder

    std::function<void()> pump_;
    int pumpIntervalMs_ = 10;
};

}  // namespace wl
