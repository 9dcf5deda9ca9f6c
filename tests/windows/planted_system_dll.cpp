// Planted under the name of a system DLL where a user might start the program from: if anything
// loaded it, it would leave a file behind, named after the DLL it stood in for.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t module[MAX_PATH], path[2 * MAX_PATH + 32];
    const DWORD m = GetModuleFileNameW(instance, module, MAX_PATH);
    const DWORD n = GetTempPathW(MAX_PATH, path);
    if (m == 0 || m >= MAX_PATH || n == 0 || n >= MAX_PATH) return TRUE;
    const wchar_t* name = module;
    for (const wchar_t* c = module; *c; ++c)
        if (*c == L'\\' || *c == L'/') name = c + 1;
    lstrcatW(path, L"orv_planted_");
    lstrcatW(path, name);
    lstrcatW(path, L".txt");
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return TRUE;
}
