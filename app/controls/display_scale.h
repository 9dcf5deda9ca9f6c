// The display scale as Windows reports it, on every version: the functions that know a window's
// own dpi came with Windows 10 and are looked up when first needed; before them every window has
// the system's.
#pragma once

#include <windows.h>

namespace controls {

// The dpi of the screen that Windows gives the process (96 on a process it scales as a bitmap).
int SystemDpi();
// The dpi a window is drawn at: its monitor's, for a process aware of each monitor's scale.
int WindowDpi(HWND window);
// A system metric (SM_CXVSCROLL...) as it is at dpi.
int SystemMetricForDpi(int index, int dpi);
// The outer rectangle of a window whose client is client, at dpi.
RECT OuterRectForDpi(const RECT& client, DWORD style, DWORD exStyle, int dpi);

}  // namespace controls
