#include "availability.h"

#include <cstddef>

namespace catalogue {

namespace {

struct KnownReason {
    int CatalogueNumber;
    MissingReason Reason;
};

// Every other tool ships with all editions of the Windows versions that have it.
constexpr KnownReason KnownReasons[] = {
    {11, MissingReason::Edition},  // Local Group Policy Editor: not in Starter or Home
    {12, MissingReason::Edition},  // Local Users and Groups: not in Starter or Home
    {15, MissingReason::Removed},  // Support Diagnostic Tool: retired with its troubleshooters
    {20, MissingReason::Removed},  // Steps Recorder: deprecated, being taken out of 11
    {21, MissingReason::Removed},  // Mobility Center: dropped by Windows 11
    {27, MissingReason::Removed},  // MSASCui: Windows Security replaced it in Windows 10
    {31, MissingReason::Removed},  // Syskey: removed in Windows 10 1709
    {32, MissingReason::Edition},  // Local Security Policy: not in Starter or Home
    {33, MissingReason::Edition},  // EFS certificates: no EFS in Starter or Home
    {41, MissingReason::Removed},  // Easy Transfer: not in Windows 10 and later
    {48, MissingReason::Removed},  // Internet Explorer: retired, not in Windows 11
    {53, MissingReason::Removed},  // Windows Update window: moved into Settings in Windows 10
    {63, MissingReason::Removed},  // Sticky Notes: an app since Windows 10
    {64, MissingReason::Edition},  // Snipping Tool: not in 7 Starter or Home Basic
    {66, MissingReason::Removed},  // DVD Maker: not after Windows 7
    {70, MissingReason::Removed},  // Sound Recorder: an app since Windows 10
    {76, MissingReason::Edition},  // Resultant Set of Policy: no Group Policy in Home
};

wchar_t LowerAscii(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    return true;
}

bool IsBareName(const std::wstring& command) {
    return command.find_first_of(L"\\/:") == std::wstring::npos;
}

// The file a plain open starts: the shell looks for a bare name in System32, and a 32-bit
// process's own look there is redirected just as the shell's is.
std::wstring OpenedFile(const std::wstring& command, const std::wstring& windowsFolder) {
    return IsBareName(command) ? windowsFolder + L"\\System32\\" + command : command;
}

// The 64-bit command processor sees the real System32, which a 32-bit process reaches only
// through Sysnative.
std::wstring NativeSystemFolder(bool isWow64, const std::wstring& windowsFolder) {
    return windowsFolder + (isWow64 ? L"\\Sysnative" : L"\\System32");
}

std::wstring AsSeenByNativeShell(const std::wstring& path, bool isWow64,
                                 const std::wstring& windowsFolder) {
    const std::wstring system32 = windowsFolder + L"\\System32\\";
    if (!isWow64 || !StartsWithNoCase(path, system32)) return path;
    return NativeSystemFolder(true, windowsFolder) + L"\\" + path.substr(system32.size());
}

// "/k sfc.exe/scannow" gives "sfc.exe": the command processor ends a program's name at a
// switch as well as at a space.
std::wstring ConsoleProgram(const std::wstring& parameters) {
    std::size_t at = 0;
    for (;;) {
        at = parameters.find_first_not_of(L' ', at);
        if (at == std::wstring::npos) return std::wstring();
        if (parameters[at] != L'/') break;
        at = parameters.find(L' ', at);  // the shell's own switch, "/k" or "/c"
        if (at == std::wstring::npos) return std::wstring();
    }
    if (parameters[at] == L'"') {
        const std::size_t close = parameters.find(L'"', at + 1);
        return parameters.substr(at + 1, close == std::wstring::npos ? close : close - at - 1);
    }
    const std::size_t end = parameters.find_first_of(L" /", at);
    return parameters.substr(at, end == std::wstring::npos ? end : end - at);
}

}  // namespace

MissingReason ReasonIfMissing(int catalogueNumber) {
    for (const KnownReason& known : KnownReasons)
        if (known.CatalogueNumber == catalogueNumber) return known.Reason;
    return MissingReason::NotFound;
}

std::vector<std::wstring> CandidateFiles(const UtilityEntry& entry, const std::wstring& command,
                                         bool isWow64, const std::wstring& windowsFolder) {
    if (command.empty()) return {};
    switch (entry.Rule) {
        case LaunchRule::PlainOpen:
            return {OpenedFile(command, windowsFolder)};
        case LaunchRule::HiddenShell: {
            if (!IsBareName(command)) return {AsSeenByNativeShell(command, isWow64, windowsFolder)};
            // The command processor's search path, in its order.
            const std::wstring system = NativeSystemFolder(isWow64, windowsFolder);
            return {system + L"\\" + command, windowsFolder + L"\\" + command,
                    system + L"\\Wbem\\" + command};
        }
        case LaunchRule::ConsoleShell: {
            const std::wstring console = OpenedFile(command, windowsFolder);
            const std::wstring program = ConsoleProgram(entry.ConsoleParameters);
            if (program.empty()) return {console};
            if (!IsBareName(program)) return {program};
            return {console.substr(0, console.rfind(L'\\') + 1) + program};
        }
    }
    return {};
}

}  // namespace catalogue
