#pragma once

// Which Qt platform the bar starts on (Linux). The bar needs X11 (staying
// on top, absolute positions, other windows' titles), so it asks Qt for
// xcb, also under Wayland, where XWayland serves it. The choice as
// QT_QPA_PLATFORM writes it: "name[:options]" entries separated by ';',
// tried in order.
//  1. The last -platform NAME (also --platform, -platform=NAME,
//     --platform=NAME) on the command line: a deliberate choice.
//  2. QT_QPA_PLATFORM whose first entry is a Wayland one (wayland,
//     wayland-egl, ...): its xcb entry if it lists one, else "xcb". A
//     desktop sets it for every program, not for this one.
//  3. Any other QT_QPA_PLATFORM (xcb, offscreen, minimal, vnc, ...) as it is.
//  4. Nothing chosen: "xcb".

#include <functional>
#include <string>
#include <vector>

namespace wl {

// env reads an environment variable (empty when unset); arguments are the
// command line after the program name.
std::string ChooseQtPlatform(const std::function<std::string(const char* name)>& env,
                             const std::vector<std::string>& arguments);

// Whether Qt tries xcb first with that choice: the bar then needs an X
// display before the toolkit starts.
bool IsX11Platform(const std::string& platform);

}  // namespace wl
