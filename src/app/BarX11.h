#pragma once

#include <cstdint>

class QWidget;

namespace wl {

// Sets a 32-bit CARDINAL property on the window of w when the program runs
// on X11 and the window exists; does nothing otherwise.
void SetX11Cardinal(QWidget* w, const char* property, std::uint32_t value);

// Adds _NET_WM_STATE_SKIP_TASKBAR to the window's state before it is first
// mapped (the window manager reads it at map time); X11 only.
void SetX11SkipTaskbar(QWidget* w);

}  // namespace wl
