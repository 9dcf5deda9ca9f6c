#include "availability.h"

#include "common/ascii.h"

#include <cstddef>

namespace catalogue {

namespace {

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

WindowsVersion VersionOf(unsigned major, unsigned minor, unsigned build) {
    if (major < 6) return WindowsVersion::XP;  // XP and Server 2003 (5.1, 5.2)
    if (major == 6) {
        if (minor == 0) return WindowsVersion::Vista;
        if (minor == 1) return WindowsVersion::Seven;
        return WindowsVersion::Eight;  // 8 and 8.1
    }
    return build >= 22000 ? WindowsVersion::Eleven : WindowsVersion::Ten;
}

bool IsHomeEditionId(const std::wstring& editionId) {
    for (const wchar_t* home : {L"Core", L"Home", L"Starter"})
        if (StartsWithNoCase(editionId, home)) return true;
    return false;
}

ToolState DecideTool(const UtilityEntry& entry, const WindowsFacts& windows,
                     const FoundFiles& found) {
    const auto missing = [](MissingReason reason) {
        return ToolState{Route::None, true, reason};
    };
    const bool offersSuccessor =
        entry.Instead.Kind != SuccessorKind::None && windows.Version >= entry.Instead.From;
    // A file found is trusted on any version: whoever put it there knows.
    if (windows.Version < entry.Since)
        return found.Own ? ToolState{} : missing(MissingReason::NotInVersion);
    if (windows.Home && entry.In == Editions::NotHome) {
        // Its file may well be there; the edition refuses it.
        if (offersSuccessor) return ToolState{Route::Successor, true, MissingReason::Edition};
        return missing(MissingReason::Edition);
    }
    if (found.Own) return ToolState{};
    if (found.Alias && entry.Alias && *entry.Alias)
        return ToolState{Route::Alias, false, MissingReason::NotFound};
    if (offersSuccessor) return ToolState{Route::Successor, false, MissingReason::NotFound};
    if (windows.Version >= entry.RemovedIn) return missing(MissingReason::Removed);
    if (windows.Home && entry.In == Editions::NotAllHome) return missing(MissingReason::Edition);
    return missing(MissingReason::NotFound);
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

std::wstring AliasFile(const UtilityEntry& entry, const std::wstring& aliasFolder) {
    if (!entry.Alias || !*entry.Alias || aliasFolder.empty()) return std::wstring();
    return aliasFolder + L"\\" + entry.Alias;
}

FoundFiles LookForFiles(const UtilityEntry& entry, const ToolFolders& where,
                        const std::function<FileLook(const std::wstring& file)>& look) {
    FoundFiles found;
    const std::wstring command = ComposeCommand(entry, where.Folders, where.WindowsFolder);
    for (const std::wstring& file :
         CandidateFiles(entry, command, where.IsWow64, where.WindowsFolder)) {
        found.Own = look(file) != FileLook::Absent;
        if (found.Own) return found;
    }
    const std::wstring alias = AliasFile(entry, where.AliasFolder);
    found.Alias = !alias.empty() && look(alias) == FileLook::There;
    return found;
}

}  // namespace catalogue
