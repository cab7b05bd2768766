/*
 * Builds the choices shown by a book chooser from the catalogue names and the current book's name.
 */
#include "windows/BookChooser.h"

#include <algorithm>


namespace wl {

BookChoices FillBookChooser(const StringList& names, std::int32_t count,
                            const std::string& current) {
    BookChoices c;
    const std::size_t n =
        std::min(names.size(), static_cast<std::size_t>(std::max<std::int32_t>(count, 0)));
    c.names.assign(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        // There is no break, so with duplicate names the last match is the one selected.
        if (c.names[i] == current) c.selected = static_cast<int>(i);
    }
    return c;
}

}  // namespace wl
