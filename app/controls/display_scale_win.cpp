#include "controls/display_scale.h"

#include "common/proc_address.h"
#include "controls/scale.h"

namespace controls {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

template <typename Fn>
Fn User32(const char* name) {
    return ProcAddress<Fn>(GetModuleHandleW(L"user32.dll"), name);
}

}  // namespace

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : DesignDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return UsableDpi(dpi);
}

int WindowDpi(HWND window) {
    static const auto getDpiForWindow = User32<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi) return UsableDpi(static_cast<int>(dpi));
    }
    return SystemDpi();
}

int SystemMetricForDpi(int index, int dpi) {
    static const auto forDpi = User32<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    if (forDpi) return forDpi(index, static_cast<UINT>(dpi));
    // The system's metrics are for the system's dpi, which before Windows 8.1 changes only with
    // a new logon.
    static const int system = SystemDpi();
    return Rescaled(GetSystemMetrics(index), system, dpi);
}

RECT OuterRectForDpi(const RECT& client, DWORD style, DWORD exStyle, int dpi) {
    static const auto forDpi = User32<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
    RECT outer = client;
    if (forDpi && forDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi))) return outer;
    outer = client;
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    return outer;
}

}  // namespace controls
