#pragma once

// Filling a book chooser from the catalogue. Used by the book chooser window
// and the system settings page's book combo box (a choice is confirmed with
// Player::ChooseBook); no window needed.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ByteString.h"

namespace wl {

struct BookChoices {
    StringList names;   // the catalogue, in order (GBK)
    int selected = -1;  // entry equal to the current book, -1 for none
};

// The first count names (count is bounded by names.size()); the entry equal
// to current byte for byte (with case) is selected.
BookChoices FillBookChooser(const StringList& names, std::int32_t count,
                            const std::string& current);

}  // namespace wl
