#include "catalogue/shell_sink.h"

#include <windows.h>

#include <string>

namespace catalogue {

namespace {

using ShellExecuteWFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

// The shell and the many libraries it brings are loaded at the first tool the user starts, not
// at every start of the program; by its full path in the system folder, so nothing planted
// elsewhere can stand in for it.
ShellExecuteWFn ShellExecuteFunction() {
    static ShellExecuteWFn function = [] {
        wchar_t system[MAX_PATH + 1];
        const UINT n = GetSystemDirectoryW(system, MAX_PATH + 1);
        if (n == 0 || n > MAX_PATH) return ShellExecuteWFn(nullptr);
        const std::wstring path = std::wstring(system, n) + L"\\shell32.dll";
        HMODULE shell = LoadLibraryW(path.c_str());  // kept: the process uses it from now on
        FARPROC proc = shell ? GetProcAddress(shell, "ShellExecuteW") : nullptr;
        return reinterpret_cast<ShellExecuteWFn>(reinterpret_cast<void (*)()>(proc));
    }();
    return function;
}

}  // namespace

void ShellExecuteSink::Send(const ShellRequest& request) {
    if (ShellExecuteWFn shellExecute = ShellExecuteFunction())
        shellExecute(static_cast<HWND>(request.Owner), request.Verb.c_str(), request.File.c_str(),
                     request.Parameters ? request.Parameters->c_str() : nullptr, nullptr,
                     request.ShowCommand);
}

}  // namespace catalogue
