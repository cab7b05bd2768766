#pragma once

// Choosing the current word book: filling a chooser from the catalogue and
// confirming a choice. Used by the book chooser window and the system
// settings page's book combo box; no window needed.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ByteString.h"

namespace wl {

class BarHost;

struct BookChoices {
    StringList names;   // the catalogue, in order (GBK)
    int selected = -1;  // entry equal to the current book, -1 for none
};

// The first count names (count is bounded by names.size()); the entry equal
// to current byte for byte (with case) is selected.
BookChoices FillBookChooser(const StringList& names, std::int32_t count,
                            const std::string& current);

// Confirms the chooser's text (GBK, typed or picked): opens the trimmed name,
// makes it the current book and starts a stopped play timer. Returns the name.
std::string ConfirmBookChoice(BarHost& bar, std::string_view text);

}  // namespace wl
