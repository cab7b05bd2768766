#pragma once

// The tool windows the bar's menu opens. Each exists at most once; the bar's
// menu handlers call these, and the bar moves the open ones when dragged.

class QWidget;

namespace wl {

class BarHost;

enum class AdjustmentMode { Opacity, PlayInterval, SpeechRate, Progress };
enum class SettingsTab { Search = 0, System = 1, Bookmarks = 2 };

void OpenBookChooser(BarHost& bar);                           // N1Click
void OpenConverter(BarHost& bar);                             // N4Click
void OpenSettings(BarHost& bar, SettingsTab page);            // N3Click, N33Click, N29Click
void OpenAdjustmentStrip(BarHost& bar, AdjustmentMode mode);  // N10/N12/N11/N14Click
void OpenPlayList(BarHost& bar);                              // N34Click

// Moves the adjustment strip, the play list and the settings window, in
// this order, each that exists, to (bar left, bar top + bar height).
void FollowBar(BarHost& bar);

// Closes every open tool window (the bar is going away).
void CloseToolWindows();

}  // namespace wl
