#pragma once

// The kinds of tool window the bar's menu opens in more than one way: the
// adjustment strip's four modes and the settings window's pages.

namespace wl {

enum class AdjustmentMode { Opacity, PlayInterval, SpeechRate, Progress };
enum class SettingsTab { Search = 0, System = 1, Bookmarks = 2 };

}  // namespace wl
