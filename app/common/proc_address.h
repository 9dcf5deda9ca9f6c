// Functions newer than Windows XP are looked up at run time, never imported.
#pragma once

#include <windows.h>

template <typename Fn>
Fn ProcAddress(const wchar_t* module, const char* name) {
    HMODULE handle = GetModuleHandleW(module);
    FARPROC proc = handle ? GetProcAddress(handle, name) : nullptr;
    // Through void(*)() because GCC accepts that as the generic function pointer type.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}
