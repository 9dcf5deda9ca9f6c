#include "startup/startup.h"

#include "catalogue/shell_sink.h"
#include "common/proc_address.h"
#include "suite/suite.h"
#include "ui/caption.h"
#include "ui/main_window.h"

#include <windows.h>
#include <commctrl.h>

namespace startup {

namespace {

constexpr DWORD LoadLibrarySearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

std::wstring RunningCaption() {
    return ui::MainCaption(suite::EditionName(),
                           suite::LangText(L"Windows Utils", L"Windows Utils"));
}

HWND FindRunningWindow() {
    return FindWindowW(ui::MainWindowClass, RunningCaption().c_str());
}

}  // namespace

void HardenLoading() {
    // Windows 8 and later, or 7 with its update: only the system folder for DLLs loaded at run
    // time.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    if (auto setDefault =
            ProcAddress<SetDefaultDllDirectoriesFn>(L"kernel32.dll", "SetDefaultDllDirectories"))
        setDefault(LoadLibrarySearchSystem32);
    // XP SP1 and later: the current folder leaves the DLL search order.
    using SetDllDirectoryWFn = BOOL(WINAPI*)(LPCWSTR);
    if (auto setDllDirectory = ProcAddress<SetDllDirectoryWFn>(L"kernel32.dll", "SetDllDirectoryW"))
        setDllDirectory(L"");
    // The shell looks for bare tool names in the current folder first.
    wchar_t system[MAX_PATH + 1];
    const UINT n = GetSystemDirectoryW(system, MAX_PATH + 1);
    if (n > 0 && n <= MAX_PATH) SetCurrentDirectoryW(system);
}

bool Previnst() {
    static HANDLE mutex = nullptr;  // never closed: the name stays taken while this copy runs
    SetLastError(ERROR_SUCCESS);
    mutex = CreateMutexW(nullptr, TRUE, L"DozavevEderidizo");
    const bool isPrevInstance = GetLastError() != ERROR_SUCCESS;
    ReleaseMutex(mutex);
    return isPrevInstance;
}

void ActivateRunningCopy() {
    ShowWindow(FindRunningWindow(), SW_RESTORE);
    SetForegroundWindow(FindRunningWindow());
}

int DozavevEderidizo() {
    if (Previnst()) {
        ActivateRunningCopy();
        return 0;
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    catalogue::ShellExecuteSink shell;
    ui::TfmWinUtilities form(shell);
    if (!form.Create()) return 0;
    form.EndProgramOnDestroy();
    form.Show(SW_SHOWDEFAULT);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (form.TranslateShortcut(message)) continue;
        if (IsDialogMessageW(form.Handle(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace startup
