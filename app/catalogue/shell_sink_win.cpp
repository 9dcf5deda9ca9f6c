#include "catalogue/shell_sink.h"

#include "common/proc_address.h"
#include "common/system_message.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace catalogue {

namespace {

using ShellExecuteWFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

// The shell and the many libraries it brings are loaded at the first tool the user starts, not
// at every start of the program.
ShellExecuteWFn ShellExecuteFunction() {
    static const ShellExecuteWFn function =
        ProcAddress<ShellExecuteWFn>(LoadSystemLibrary(L"shell32.dll"), "ShellExecuteW");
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
    return win::SystemMessage(error);
}

}  // namespace catalogue
