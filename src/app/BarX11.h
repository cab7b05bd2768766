#pragma once

#include <cstdint>

class QByteArray;
class QWidget;

namespace wl {

// Sets a 32-bit CARDINAL property on the window of w when the program runs
// on X11 and the window exists; does nothing otherwise.
void SetX11Cardinal(QWidget* w, const char* property, std::uint32_t value);

// Adds _NET_WM_STATE_SKIP_TASKBAR to the window's state before it is first
// mapped (the window manager reads it at map time); X11 only.
void SetX11SkipTaskbar(QWidget* w);

// Asks the window manager for a title bar without any buttons (the window can
// only be moved), before the window is first mapped; X11 only. Qt cannot say
// this: a window without button hints gets all of them.
void SetX11NoBorderIcons(QWidget* w);

// Writes the window's opacity (_NET_WM_WINDOW_OPACITY) again, once the
// window is mapped: some compositors ignore the value set before the first
// map. Qt itself writes it only when it changes. X11 only; nothing for an
// opaque window.
void ReapplyX11Opacity(QWidget* w);

// True when a native event (QWidget::nativeEvent) tells that the window was
// mapped; X11 only.
bool IsX11MapNotify(const QByteArray& eventType, void* message);

// Whether a native event (QWidget::nativeEvent) is an X11 ClientMessage of
// that type; false off X11.
bool IsX11ClientMessage(const QByteArray& eventType, const void* message, std::uint32_t type);

}  // namespace wl
