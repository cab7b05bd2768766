#pragma once

// The tool windows the bar's menu opens. Each exists at most once; the bar's
// menu handlers call these, and the bar moves the open ones when dragged.

class QWidget;

namespace wl {

class BarHost;

enum class AdjustmentMode { Opacity, PlayInterval, SpeechRate, Progress };
enum class SettingsTab { Search = 0, System = 1, Bookmarks = 2 };

void OpenBookChooser(BarHost& bar);
void OpenConverter(BarHost& bar);
// Opens the settings window on page.
void OpenSettings(BarHost& bar, SettingsTab page);
// Opens the adjustment strip for mode, or points the open one at it; the
// speech rate without speech only gets a message.
void OpenAdjustmentStrip(BarHost& bar, AdjustmentMode mode);
void OpenPlayList(BarHost& bar);

// Moves the adjustment strip, the play list and the settings window, in
// this order, each that exists, to (bar left, bar top + bar height).
void FollowBar(BarHost& bar);

// Closes every open tool window (the bar is going away).
void CloseToolWindows();

}  // namespace wl
