#pragma once

// A book of n entries in a bar state: words "w0".., phonetics "y0"..,
// meanings "m0"...

#include <string>

#include "player/BarState.h"

namespace wl::test {

inline BarState Book(int n) {
    BarState s;
    for (int i = 0; i < n; ++i) {
        s.words.push_back("w" + std::to_string(i));
        s.phonetics.push_back("y" + std::to_string(i));
        s.meanings.push_back("m" + std::to_string(i));
    }
    return s;
}

}  // namespace wl::test
