// Functions newer than Windows XP are looked up at run time, never imported.
#pragma once

#include <windows.h>

template <typename Fn>
Fn ProcAddress(HMODULE module, const char* name) {
    FARPROC proc = module ? GetProcAddress(module, name) : nullptr;
    // Through void(*)() because GCC accepts that as the generic function pointer type.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

// From a module the process has loaded already.
template <typename Fn>
Fn ProcAddress(const wchar_t* module, const char* name) {
    return ProcAddress<Fn>(GetModuleHandleW(module), name);
}

// A DLL of the system folder, loaded by its full path, so that no copy planted beside the
// program or in the current folder can stand in for it; kept for the life of the process. Null
// when it cannot be loaded.
inline HMODULE LoadSystemLibrary(const wchar_t* name) {
    wchar_t path[MAX_PATH + 1];
    const UINT n = GetSystemDirectoryW(path, MAX_PATH);
    const int length = lstrlenW(name);
    if (n == 0 || n + 1 + length > MAX_PATH) return nullptr;
    path[n] = L'\\';
    lstrcpynW(path + n + 1, name, length + 1);
    return LoadLibraryW(path);
}
