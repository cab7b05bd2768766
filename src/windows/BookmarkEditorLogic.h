#pragma once

// The bookmark page's working copy of the bookmark file and its rules: the
// fields of a line for editing, the line written back, deleting, opening a
// bookmark on the bar, and writing the list back without losing lines that
// were added to the file meanwhile (by the menu's "当前位置加入到书签").

#include <string>
#include <string_view>

#include "base/ByteString.h"
#include "wordbook/Bookmark.h"

namespace wl {

class BookmarkEditor {
  public:
    explicit BookmarkEditor(std::string path) : path_(std::move(path)) {}

    // Reads the file (missing: no lines) into the list; remembers what it
    // read as the state of the file the list was made from.
    void Load();

    const StringList& Lines() const { return lines_; }
    bool Valid(int index) const;

    // The three fields of entry index, trimmed, as text.
    BookmarkFields Fields(int index) const;

    // Replaces entry index with name + "/" + start + "-" + end exactly as
    // given (not saved yet). False (nothing done) for an invalid index.
    bool Replace(int index, std::string_view name, std::string_view start, std::string_view end);
    // Removes entry index (not saved yet). False for an invalid index.
    bool Remove(int index);

    // Writes the list back atomically (throws IoError; the list keeps the
    // change). Lines the file holds now but did not hold when it was last
    // read or written here are kept: they are appended, in file order, to the
    // list and the file. Lines are matched as a multiset, so a duplicate added
    // by the menu counts as new.
    void Save();

  private:
    std::string path_;
    StringList lines_;
    StringList known_;  // the file as last read or written here
};

}  // namespace wl
