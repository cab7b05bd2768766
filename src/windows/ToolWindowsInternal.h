#pragma once

// The two groups of tool windows, the playback windows (PlaybackWindows.cpp)
// and the settings windows (SettingsWindows.cpp), each keep their own
// instances.

namespace wl {

class BarHost;

void FollowBarPlayback(BarHost& bar);
void FollowBarSettings(BarHost& bar);
void ClosePlaybackWindows();
void CloseSettingsWindows();

}  // namespace wl
