// Planted under the name of a system tool where a user might start the program from: if anything
// ran it, it would leave a file behind, named after the tool it stood in for.
#include <windows.h>

int main() {
    wchar_t module[MAX_PATH], path[2 * MAX_PATH + 32];
    const DWORD m = GetModuleFileNameW(nullptr, module, MAX_PATH);
    const DWORD n = GetTempPathW(MAX_PATH, path);
    if (m == 0 || m >= MAX_PATH || n == 0 || n >= MAX_PATH) return 1;
    const wchar_t* name = module;
    for (const wchar_t* c = module; *c; ++c)
        if (*c == L'\\' || *c == L'/') name = c + 1;
    lstrcatW(path, L"orv_planted_");
    lstrcatW(path, name);
    lstrcatW(path, L".txt");
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return 0;
}
