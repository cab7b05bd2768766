/*
 * Keeps an editable copy of the bookmark lines together with a snapshot of the file as last read
 * or written. Save uses the snapshot to find lines added to the file in the meantime and merges
 * them in.
 */
#include "windows/BookmarkEditorLogic.h"

#include <map>

#include "base/Convert.h"

namespace wl {

void BookmarkEditor::Load() {
    lines_ = ReadBookmarkLines(path_);
    known_ = lines_;
}

bool BookmarkEditor::Valid(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < lines_.size();
}

BookmarkFields BookmarkEditor::Fields(int index) const {
    if (!Valid(index)) return {};
    return SplitBookmark(lines_[static_cast<std::size_t>(index)]);
}

bool BookmarkEditor::Replace(int index, std::string_view name, std::string_view start,
                             std::string_view end) {
    if (!Valid(index)) return false;
    // The line is built without trimming. For example, "a", "1", "9" gives "a/1-9".
    std::string line(name);
    line += '/';
    line += start;
    line += '-';
    line += end;
    lines_[static_cast<std::size_t>(index)] = std::move(line);
    return true;
}

bool BookmarkEditor::Remove(int index) {
    if (!Valid(index)) return false;
    lines_.erase(lines_.begin() + index);
    return true;
}

void BookmarkEditor::Save() {
    // Lines of the file beyond those known here: each known line cancels one
    // equal line of the file; what remains was added meanwhile.
    std::map<std::string, int> unmatched;
    // Counts each known line so that equal lines are matched one for one. With known {a,b} and the
    // file now {a,b,b,c}, the added lines are {b,c}.
    for (const std::string& l : known_) ++unmatched[l];
    StringList added;
    for (std::string& l : ReadBookmarkLines(path_)) {
        auto it = unmatched.find(l);
        if (it != unmatched.end() && it->second > 0) {
            --it->second;
        } else {
            added.push_back(std::move(l));
        }
    }
    StringList merged = lines_;
    merged.insert(merged.end(), added.begin(), added.end());
    // If the write throws, lines_ and known_ are left unchanged, so the edits are still held and
    // the snapshot still matches the unchanged file.
    WriteBookmarkLines(path_, merged);
    lines_ = merged;
    known_ = std::move(merged);
}

}  // namespace wl
