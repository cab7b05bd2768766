#pragma once

#include <cstdint>

class QWidget;

namespace wl {

// Sets a 32-bit CARDINAL property on the window of w when the program runs
// on X11 and the window exists; does nothing otherwise.
void SetX11Cardinal(QWidget* w, const char* property, std::uint32_t value);

}  // namespace wl
