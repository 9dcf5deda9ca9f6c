// A logo library with code in it, as someone might plant it: if the program ever ran it, it
// would leave a file behind.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH + 32];
        const DWORD n = GetTempPathW(MAX_PATH, path);
        if (n > 0 && n < MAX_PATH) {
            lstrcatW(path, L"orv_planted_ran.txt");
            HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        }
    }
    return TRUE;
}
