#include "Brenfold.h"

#include "common/proc_address.h"
#include "settings/language_file.h"
#include "settings/module_path.h"
#include "settings/registry_value.h"

#include <string>

namespace {

HMODULE g_module = nullptr;

wchar_t g_langBuffer[2048];  // what LangStr hands out; a read never gives more than 2047 characters

// Missing, or of another type than text: the empty name.
std::wstring StoredLanguageName() {
    return settings::ReadTextOrEmpty(HKEY_CURRENT_USER, L"Software\\Orvalde", L"LangName");
}

using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);

// RtlGetVersion ignores the compatibility shims that make GetVersionEx lie.
OSVERSIONINFOW TrueVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    auto rtlGetVersion = ProcAddress<RtlGetVersionFn>(L"ntdll.dll", "RtlGetVersion");
    if (rtlGetVersion && rtlGetVersion(&info) == 0) return info;
    if (!GetVersionExW(&info)) info = OSVERSIONINFOW{};
    return info;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

void WINAPI GetOVName(unsigned char* result) {
    if (!result) return;
    static const char edition[] = "7";
    result[0] = static_cast<unsigned char>(sizeof(edition) - 1);
    for (size_t i = 0; i + 1 < sizeof(edition); ++i)
        result[1 + i] = static_cast<unsigned char>(edition[i]);
}

const wchar_t* WINAPI LangStr(const wchar_t* section, const wchar_t* key) {
    g_langBuffer[0] = L'\0';
    // A null section or key would make the profile reader list names instead of reading a value.
    if (!section || !key) return g_langBuffer;
    // The same choice as the program's own, so that a second copy finds the first one's caption.
    const settings::LanguageFile file(
        settings::ResolveLanguagePath(settings::ModuleFolder(g_module), StoredLanguageName()));
    const std::wstring text = file.Read(section, key);
    g_langBuffer[text.copy(g_langBuffer, ARRAYSIZE(g_langBuffer) - 1)] = L'\0';
    return g_langBuffer;
}

int WINAPI GetWindowsVersion(void) {
    const OSVERSIONINFOW v = TrueVersion();
    if (v.dwMajorVersion < 5) return 0;
    if (v.dwMajorVersion == 5) return 1;
    if (v.dwMajorVersion == 6 && v.dwMinorVersion == 0) return 2;
    return 3;
}

BOOLEAN WINAPI IsWOW64(void) {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    auto isWow64Process = ProcAddress<IsWow64ProcessFn>(L"kernel32.dll", "IsWow64Process");
    BOOL wow64 = FALSE;
    if (!isWow64Process || !isWow64Process(GetCurrentProcess(), &wow64)) return FALSE;
    return wow64 ? TRUE : FALSE;
}
