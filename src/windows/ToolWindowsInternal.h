#pragma once

// The two groups of tool windows each keep their own instances.

namespace wl {

class BarHost;

void FollowBarSteering(BarHost& bar);
void FollowBarSettings(BarHost& bar);
void CloseSteeringWindows();
void CloseSettingsWindows();

}  // namespace wl
