#pragma once

// The single instances of the settings window and the conversion dialog;
// each is null from the moment its window is closed.

namespace wl {

class SettingsWindow;
class ConverterWindow;

SettingsWindow* CurrentSettingsWindow();
ConverterWindow* CurrentConverter();

}  // namespace wl
