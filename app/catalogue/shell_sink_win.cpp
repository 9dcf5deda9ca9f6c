#include "catalogue/shell_sink.h"

#include <windows.h>

#include <shellapi.h>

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

int ShellExecuteSink::Send(const ShellRequest& request) {
    ShellExecuteWFn shellExecute = ShellExecuteFunction();
    if (!shellExecute) return SE_ERR_DLLNOTFOUND;
    const HINSTANCE result = shellExecute(
        static_cast<HWND>(request.Owner), request.Verb.c_str(), request.File.c_str(),
        request.Parameters ? request.Parameters->c_str() : nullptr, nullptr, request.ShowCommand);
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    return code > 32 ? 33 : static_cast<int>(code);
}

std::wstring ShellErrorText(int result) {
    // The shell's own codes above the system's, as the system numbers the same failures.
    DWORD error = static_cast<DWORD>(result);
    switch (result) {
        case 0:
            error = ERROR_NOT_ENOUGH_MEMORY;
            break;
        case SE_ERR_SHARE:
            error = ERROR_SHARING_VIOLATION;
            break;
        case SE_ERR_ASSOCINCOMPLETE:
        case SE_ERR_NOASSOC:
            error = ERROR_NO_ASSOCIATION;
            break;
        case SE_ERR_DDETIMEOUT:
        case SE_ERR_DDEFAIL:
        case SE_ERR_DDEBUSY:
            error = ERROR_DDE_FAIL;
            break;
        case SE_ERR_DLLNOTFOUND:
            error = ERROR_DLL_NOT_FOUND;
            break;
    }
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = n && text ? std::wstring(text, n) : L"error " + std::to_wstring(result);
    if (text) LocalFree(text);
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return message;
}

}  // namespace catalogue
