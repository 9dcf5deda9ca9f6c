// Brenfold.dll, the suite library shared by the Orvalde modules. Exported by undecorated name,
// __stdcall on 32-bit Windows.
#pragma once

#include <windows.h>

#ifdef BRENFOLD_BUILD
#define BRENFOLD_API extern "C"
#else
#define BRENFOLD_API extern "C" __declspec(dllimport)
#endif

// Writes the edition name as a short string: a length byte, then up to 255 ANSI characters.
// The caller provides room for 256 bytes.
BRENFOLD_API void WINAPI GetOVName(unsigned char* result);

// The text of a key in the suite's current language file, or the empty text. The buffer belongs
// to the library and stays valid until the next call; never null.
BRENFOLD_API const wchar_t* WINAPI LangStr(const wchar_t* section, const wchar_t* key);

// 1 Windows XP / Server 2003, 2 Vista, 3 Windows 7 and every later version, 0 anything older.
BRENFOLD_API int WINAPI GetWindowsVersion(void);

// Non-zero when a 32-bit process runs on 64-bit Windows.
BRENFOLD_API BOOLEAN WINAPI IsWOW64(void);
