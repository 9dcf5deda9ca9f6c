#include "controls/high_contrast.h"

#include <windows.h>

namespace controls {

namespace {

bool ReadSystemSetting() {
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON);
}

// The kit paints on its one UI thread; nothing else reads these.
std::optional<bool> g_system;
std::optional<bool> g_forced;

}  // namespace

bool HighContrast() {
    if (g_forced) return *g_forced;
    if (!g_system) g_system = ReadSystemSetting();
    return *g_system;
}

void RefreshHighContrast() {
    g_system = ReadSystemSetting();
}

void SetHighContrastForTesting(std::optional<bool> on) {
    g_forced = on;
}

}  // namespace controls
