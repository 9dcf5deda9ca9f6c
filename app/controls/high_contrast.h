// Windows' high-contrast setting as the kit follows it: while it is on, the controls draw in
// system colours, without gradients or background pictures, so text keeps the user's contrast.
#pragma once

#include <optional>

namespace controls {

// Whether high contrast is on: the system's answer, read once and again at each refresh.
bool HighContrast();
// Reads the setting again; a top-level host calls it on WM_SETTINGCHANGE.
void RefreshHighContrast();
// Overrides the system's answer until reset with nullopt: Wine cannot switch the setting.
void SetHighContrastForTesting(std::optional<bool> on);

}  // namespace controls
