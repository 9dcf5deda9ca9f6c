// Four small functions. The library carries no C++ runtime (no exceptions, no allocation, no
// static constructors), only Windows' own DLLs, so it stays a few kilobytes and loads at once.
#include "Brenfold.h"

#include "common/os_version.h"
#include "common/proc_address.h"
#include "settings/language_choice.h"

namespace {

HMODULE g_module = nullptr;

// What LangStr hands out; a read never gives more than 2047 characters.
wchar_t g_langBuffer[2048];
// Room for any path Windows can give a module, and the language file beside it: taken from the
// heap at the first call, since the linker would write zero-filled arrays this size into the file.
constexpr DWORD PathRoom = 32768;
wchar_t* g_folder = nullptr;
wchar_t* g_name = nullptr;
wchar_t* g_path = nullptr;

bool HavePathRoom() {
    if (!g_folder) {
        auto* block = static_cast<wchar_t*>(
            HeapAlloc(GetProcessHeap(), 0, 3 * PathRoom * sizeof(wchar_t)));
        if (!block) return false;
        g_folder = block;
        g_name = block + PathRoom;
        g_path = block + 2 * PathRoom;
    }
    return true;
}

// Appends text at *used; false when it does not fit.
bool Append(wchar_t* target, DWORD room, DWORD* used, const wchar_t* text) {
    for (DWORD i = 0; text[i]; ++i) {
        if (*used + 1 >= room) return false;
        target[(*used)++] = text[i];
    }
    target[*used] = L'\0';
    return true;
}

// The folder of this DLL's file, with its trailing backslash; false when it cannot be had.
bool ModuleFolder() {
    const DWORD n = GetModuleFileNameW(g_module, g_folder, PathRoom);
    if (n == 0 || n >= PathRoom) return false;
    DWORD cut = 0;
    for (DWORD i = 0; i < n; ++i)
        if (g_folder[i] == L'\\') cut = i + 1;
    g_folder[cut] = L'\0';
    return cut > 0;
}

enum class StoredName { None, Text, TooLong };

// LangName as text up to its first null. Absent, empty, or of another type than text: none.
StoredName ReadStoredName() {
    g_name[0] = L'\0';
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Orvalde", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return StoredName::None;
    DWORD type = 0, size = (PathRoom - 1) * sizeof(wchar_t);
    const LONG status =
        RegQueryValueExW(key, L"LangName", nullptr, &type, reinterpret_cast<BYTE*>(g_name), &size);
    RegCloseKey(key);
    if (status == ERROR_MORE_DATA && (type == REG_SZ || type == REG_EXPAND_SZ))
        return StoredName::TooLong;
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        g_name[0] = L'\0';
        return StoredName::None;
    }
    g_name[size / sizeof(wchar_t)] = L'\0';  // the stored data need not end in a null
    return g_name[0] ? StoredName::Text : StoredName::None;
}

bool BuildPath(const wchar_t* name) {
    DWORD used = 0;
    g_path[0] = L'\0';
    return Append(g_path, PathRoom, &used, g_folder) && Append(g_path, PathRoom, &used, L"Lang\\") &&
           Append(g_path, PathRoom, &used, name) && Append(g_path, PathRoom, &used, L".lng");
}

bool FileExists() {
    const DWORD attributes = GetFileAttributesW(g_path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The program's own choice of file (settings::ChooseLanguage), left in g_path.
bool LanguagePath() {
    if (!ModuleFolder()) return false;
    const StoredName stored = ReadStoredName();
    // A name too long for any path names a file that cannot exist: the program reads nothing.
    if (stored == StoredName::TooLong) return false;
    bool unnamed = false, russian = false;
    const unsigned short display = GetUserDefaultUILanguage();
    if (stored == StoredName::None) {
        unnamed = BuildPath(L"") && FileExists();
        if (!unnamed && settings::PrimaryLanguage(display) == settings::RussianPrimaryLanguage)
            russian = BuildPath(L"Russian") && FileExists();
    }
    switch (settings::ChooseLanguage(stored == StoredName::Text, unnamed, display, russian)) {
        case settings::LanguageChoice::Stored: return BuildPath(g_name);
        case settings::LanguageChoice::Unnamed: return BuildPath(L"");
        case settings::LanguageChoice::Russian: return BuildPath(L"Russian");
        case settings::LanguageChoice::English: break;
    }
    return BuildPath(L"English");
}

}  // namespace

// No C runtime to start: this is the entry point itself.
extern "C" BOOL WINAPI BrenfoldEntry(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

void WINAPI GetOVName(unsigned char* result) {
    if (!result) return;
    result[0] = 1;
    result[1] = '7';
}

const wchar_t* WINAPI LangStr(const wchar_t* section, const wchar_t* key) {
    g_langBuffer[0] = L'\0';
    // A null section or key would make the profile reader list names instead of reading a value.
    if (!section || !key || !HavePathRoom() || !LanguagePath()) return g_langBuffer;
    // The suite's fixed buffer: a value of 2048 characters or more loses the rest.
    const DWORD n = GetPrivateProfileStringW(section, key, L"", g_langBuffer,
                                             sizeof g_langBuffer / sizeof g_langBuffer[0], g_path);
    g_langBuffer[n < 2048 ? n : 0] = L'\0';
    return g_langBuffer;
}

int WINAPI GetWindowsVersion(void) {
    // The version Windows really is, as the program reads it too.
    const win::OsVersion v = win::RunningOsVersion();
    if (v.Major < 5) return 0;
    if (v.Major == 5) return 1;
    if (v.Major == 6 && v.Minor == 0) return 2;
    return 3;
}

BOOLEAN WINAPI IsWOW64(void) {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    auto isWow64Process = ProcAddress<IsWow64ProcessFn>(L"kernel32.dll", "IsWow64Process");
    BOOL wow64 = FALSE;
    if (!isWow64Process || !isWow64Process(GetCurrentProcess(), &wow64)) return FALSE;
    return wow64 ? TRUE : FALSE;
}
