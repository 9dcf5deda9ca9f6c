// What a Windows user gets from dist/, for the build this test is built as: the portable folder
// started with no language stored, and the installer run silently, its program started, then
// uninstalled. Built as i686 it runs under WOW64, as the x86 installer and program do on 64-bit
// Windows: that installer puts the program in Program Files (x86) and its entry in the 32-bit
// view of the registry, which is the view this process reads too.
//   release_tests --dist=<dist folder> --display-language=English|Russian [gtest flags]
// The display language is the one Wine was started with (LC_ALL); the test checks it is so.
#include "test_support.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <vector>

using namespace testsupport;

namespace {

std::wstring g_dist;             // with trailing backslash
std::wstring g_displayLanguage;  // English or Russian

const wchar_t* const SuiteKey = L"Software\\Orvalde";

// What differs between the two builds' packages.
struct Package {
    const wchar_t* folder;        // in dist
    const wchar_t* setupSuffix;   // of the installer's name
    const wchar_t* uninstallKey;  // under HKLM, in this process's view of the registry
    const wchar_t* entryName;     // in Apps / Programs and Features
};
constexpr bool Is32Bit = sizeof(void*) == 4;
#define ORV_UNINSTALL L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
const Package ThisPackage =
    Is32Bit ? Package{L"i686", L"-x86-setup.exe", ORV_UNINSTALL L"Orvalde Windows Utilities",
                      L"Orvalde 7 Windows Utilities"}
            : Package{L"x86_64", L"-x64-setup.exe", ORV_UNINSTALL L"Orvalde Windows Utilities x64",
                      L"Orvalde 7 Windows Utilities (64-bit)"};
#undef ORV_UNINSTALL
const wchar_t* const UninstallKey = ThisPackage.uninstallKey;
const wchar_t* const ProgramClass = L"TfmWinUtilities";

std::wstring Title(const std::wstring& language) {
    return language == L"Russian" ? L"Средства Windows" : L"Windows Utilities";
}

std::wstring Other(const std::wstring& language) {
    return language == L"Russian" ? L"English" : L"Russian";
}

std::wstring KnownFolder(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

std::wstring PortableFolder() { return g_dist + ThisPackage.folder + L"\\"; }

std::wstring InstallFolder() {
    return KnownFolder(CSIDL_PROGRAM_FILES) + L"\\Orvalde\\Windows Utilities\\";
}
std::wstring ShortcutFolder() { return KnownFolder(CSIDL_COMMON_PROGRAMS) + L"\\Orvalde\\"; }
std::wstring Shortcut() { return ShortcutFolder() + L"Windows Utilities.lnk"; }

bool FolderExists(const std::wstring& path) {
    const DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The only installer of that kind in dist, or the empty text.
std::wstring FindInstaller() {
    WIN32_FIND_DATAW found;
    HANDLE search =
        FindFirstFileW((g_dist + L"OrvaldeWindowsUtilities-*" + ThisPackage.setupSuffix).c_str(),
                       &found);
    if (search == INVALID_HANDLE_VALUE) return L"";
    std::wstring name = found.cFileName;
    if (FindNextFileW(search, &found)) name.clear();
    FindClose(search);
    return name.empty() ? L"" : g_dist + name;
}

// a.b.c.d from a file's version record.
std::wstring FileVersion(const std::wstring& path) {
    DWORD ignored = 0;
    std::vector<BYTE> data(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT size = 0;
    if (data.empty() || !GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(data.size()),
                                             data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &size) || !info)
        return L"";
    return std::to_wstring(HIWORD(info->dwFileVersionMS)) + L"." +
           std::to_wstring(LOWORD(info->dwFileVersionMS)) + L"." +
           std::to_wstring(HIWORD(info->dwFileVersionLS)) + L"." +
           std::to_wstring(LOWORD(info->dwFileVersionLS));
}

bool KeyExists(HKEY root, const std::wstring& subkey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// A REG_SZ value, or "<absent>"/"<type N>".
std::wstring RegText(HKEY root, const std::wstring& subkey, const wchar_t* name) {
    wchar_t text[1024];
    DWORD size = sizeof text, type = 0;
    if (RegGetValueW(root, subkey.c_str(), name, RRF_RT_ANY, &type, text,
                     &size) != ERROR_SUCCESS)
        return L"<absent>";
    if (type != REG_SZ) return L"<type " + std::to_wstring(type) + L">";
    return std::wstring(text, size / sizeof(wchar_t)).c_str();
}

long RegDword(HKEY root, const std::wstring& subkey, const wchar_t* name) {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(root, subkey.c_str(), name, RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS)
        return -1;
    return static_cast<long>(value);
}

struct ShortcutInfo {
    std::wstring target, workingFolder;
};

ShortcutInfo ReadShortcut(const std::wstring& path) {
    ShortcutInfo info;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return info;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
            wchar_t text[MAX_PATH] = L"";
            if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, 0))) info.target = text;
            text[0] = L'\0';
            if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) info.workingFolder = text;
        }
        file->Release();
    }
    link->Release();
    return info;
}

// Starts the program, returns its caption once its window shows, and closes it again.
std::wstring CaptionOfAStart(const std::wstring& exe) {
    const Process program(exe, L"");
    if (!program.Started()) return L"<did not start>";
    HWND window = WaitForWindow(ProgramClass, program.Id(), 30000);
    const std::wstring caption = window ? WindowText(window) : L"<no window>";
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (program.WaitForExit(15000) < 0) program.Terminate();
    return caption;
}

class Release : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        ASSERT_FALSE(g_dist.empty()) << "pass --dist=<folder scripts/package filled>";
        const bool russian = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN;
        ASSERT_EQ(russian ? L"Russian" : L"English", g_displayLanguage)
            << "Wine's display language is not the one asked for (set LC_ALL)";
    }
    void TearDown() override { CoUninitialize(); }

    SavedRegistryValue langName_{HKEY_CURRENT_USER, SuiteKey, L"LangName"};
};

TEST_F(Release, PortableFolderSpeaksTheDisplayLanguageWithNoLanguageStored) {
    const std::wstring exe = PortableFolder() + L"DozavevEderidizo.exe";
    ASSERT_TRUE(FileExists(exe));
    ASSERT_FALSE(FileExists(PortableFolder() + L"Lang\\.lng"));
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "LangName empty" : "LangName absent");
        if (empty)
            langName_.SetText(L"");
        else
            langName_.Remove();
        EXPECT_EQ(CaptionOfAStart(exe), L"Orvalde 7: " + Title(g_displayLanguage));
        // Read, never written.
        EXPECT_EQ(RegText(HKEY_CURRENT_USER, SuiteKey, L"LangName"), empty ? L"" : L"<absent>");
    }
}

TEST_F(Release, InstallerWaitsForTheRunningProgram) {
    const std::wstring installer = FindInstaller();
    ASSERT_FALSE(installer.empty()) << "no single installer of this build in dist";
    langName_.SetText(L"English");
    const Process program(PortableFolder() + L"DozavevEderidizo.exe", L"");
    HWND window = WaitForWindow(ProgramClass, program.Id(), 30000);
    ASSERT_NE(window, nullptr);
    const Process setup(installer, L"/S");
    EXPECT_EQ(setup.WaitForExit(60000), 2);
    EXPECT_FALSE(FolderExists(InstallFolder()));
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (program.WaitForExit(15000) < 0) program.Terminate();
}

TEST_F(Release, SilentInstallStartAndUninstall) {
    const std::wstring installer = FindInstaller();
    ASSERT_FALSE(installer.empty()) << "no single installer of this build in dist";
    const std::wstring version = FileVersion(PortableFolder() + L"DozavevEderidizo.exe");
    ASSERT_FALSE(version.empty());
    EXPECT_NE(installer.find(L"-" + version + ThisPackage.setupSuffix), std::wstring::npos);
    EXPECT_EQ(FileVersion(installer), version);

    const struct {
        std::wstring arguments, language;
    } cases[] = {
        {L"/S", g_displayLanguage},
        {L"/S /LANG=" + Other(g_displayLanguage), Other(g_displayLanguage)},
    };
    const std::wstring dir = InstallFolder();
    if (Is32Bit) {  // under WOW64 the 32-bit program's own folder, not the 64-bit one
        EXPECT_EQ(dir, KnownFolder(CSIDL_PROGRAM_FILESX86) + L"\\Orvalde\\Windows Utilities\\");
    }
    EXPECT_EQ(dir.find(L"Program Files (x86)") != std::wstring::npos, Is32Bit) << dir.c_str();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arguments.begin(), c.arguments.end()));
        ASSERT_FALSE(FolderExists(dir)) << "left over from an earlier run";
        langName_.SetText(L"OrvBeforeSetup");

        const Process setup(installer, c.arguments);
        ASSERT_EQ(setup.WaitForExit(120000), 0);

        for (const wchar_t* file :
             {L"DozavevEderidizo.exe", L"Brenfold.dll", L"Pellatine.dll", L"README.txt",
              L"Lang\\English.lng", L"Lang\\Russian.lng", L"Uninstall.exe"})
            EXPECT_TRUE(FileExists(dir + file)) << std::wstring(file).c_str();
        EXPECT_EQ(FileVersion(dir + L"DozavevEderidizo.exe"), version);

        const ShortcutInfo shortcut = ReadShortcut(Shortcut());
        EXPECT_EQ(shortcut.target, dir + L"DozavevEderidizo.exe");

        EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, UninstallKey, L"DisplayName"),
                  ThisPackage.entryName);
        EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, UninstallKey, L"DisplayVersion"), version);
        EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, UninstallKey, L"Publisher"), L"Orvalde");
        EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, UninstallKey, L"DisplayIcon"),
                  dir + L"DozavevEderidizo.exe,0");
        const std::wstring uninstall = RegText(HKEY_LOCAL_MACHINE, UninstallKey, L"UninstallString");
        EXPECT_EQ(uninstall, L"\"" + dir + L"Uninstall.exe\"");
        // In KB: at least what the program and its libraries weigh.
        EXPECT_GE(RegDword(HKEY_LOCAL_MACHINE, UninstallKey, L"EstimatedSize"), 500);

        EXPECT_EQ(RegText(HKEY_CURRENT_USER, SuiteKey, L"LangName"), c.language);

        // Started as the Start menu starts it: the shortcut's target.
        ASSERT_FALSE(shortcut.target.empty());
        EXPECT_EQ(CaptionOfAStart(shortcut.target), L"Orvalde 7: " + Title(c.language));

        // The uninstaller hands over to a copy of itself and returns at once; the entry goes last.
        const Process remove(dir + L"Uninstall.exe", L"/S");
        ASSERT_EQ(remove.WaitForExit(60000), 0);
        EXPECT_TRUE(WaitUntil([&] { return !KeyExists(HKEY_LOCAL_MACHINE, UninstallKey); }, 60000));
        EXPECT_FALSE(FolderExists(dir));
        EXPECT_FALSE(FolderExists(KnownFolder(CSIDL_PROGRAM_FILES) + L"\\Orvalde"));
        EXPECT_FALSE(FileExists(Shortcut()));
        EXPECT_FALSE(FolderExists(ShortcutFolder()));
        // The user's settings stay.
        EXPECT_EQ(RegText(HKEY_CURRENT_USER, SuiteKey, L"LangName"), c.language);
    }
}

// A folder chosen by hand may hold the user's own files: the uninstaller takes only its own.
TEST_F(Release, UninstallKeepsWhatTheUserAddedToAFolderOfTheirChoice) {
    const std::wstring installer = FindInstaller();
    ASSERT_FALSE(installer.empty());
    const std::wstring parent = L"C:\\OrvReleaseTest\\", dir = parent + L"Tools\\";
    CreateDirectoryW(parent.c_str(), nullptr);
    WriteBytesFile(parent + L"keep.txt", "mine");

    const Process setup(installer, L"/S /LANG=English /D=" + dir.substr(0, dir.size() - 1));
    ASSERT_EQ(setup.WaitForExit(120000), 0);
    ASSERT_TRUE(FileExists(dir + L"DozavevEderidizo.exe"));
    EXPECT_EQ(RegText(HKEY_LOCAL_MACHINE, UninstallKey, L"InstallLocation"),
              dir.substr(0, dir.size() - 1));
    EXPECT_EQ(ReadShortcut(Shortcut()).target, dir + L"DozavevEderidizo.exe");
    WriteUtf16File(dir + L"Lang\\German.lng", L"[Windows Utils]\r\nWindows Utils=Werkzeuge\r\n");

    const Process remove(dir + L"Uninstall.exe", L"/S");
    ASSERT_EQ(remove.WaitForExit(60000), 0);
    EXPECT_TRUE(WaitUntil([&] { return !KeyExists(HKEY_LOCAL_MACHINE, UninstallKey); }, 60000));
    EXPECT_FALSE(FileExists(dir + L"DozavevEderidizo.exe"));
    EXPECT_FALSE(FileExists(dir + L"Lang\\English.lng"));
    EXPECT_FALSE(FileExists(dir + L"Uninstall.exe"));
    EXPECT_TRUE(FileExists(dir + L"Lang\\German.lng"));
    EXPECT_EQ(ReadBytesFile(parent + L"keep.txt"), "mine");
    EXPECT_FALSE(FileExists(Shortcut()));

    DeleteFileW((dir + L"Lang\\German.lng").c_str());
    RemoveDirectoryW((dir + L"Lang").c_str());
    RemoveDirectoryW(dir.c_str());
    DeleteFileW((parent + L"keep.txt").c_str());
    RemoveDirectoryW(parent.c_str());
}

TEST_F(Release, InstallerRefusesAnUnknownLanguage) {
    const std::wstring installer = FindInstaller();
    ASSERT_FALSE(installer.empty());
    langName_.SetText(L"OrvBeforeSetup");
    const Process setup(installer, L"/S /LANG=Klingon");
    EXPECT_EQ(setup.WaitForExit(60000), 2);
    EXPECT_FALSE(FolderExists(InstallFolder()));
    EXPECT_EQ(RegText(HKEY_CURRENT_USER, SuiteKey, L"LangName"), L"OrvBeforeSetup");
}

// "/work/dist" as Wine sees it: Z:\work\dist\.
std::wstring WindowsFolder(std::wstring path) {
    if (!path.empty() && path[0] == L'/') path = L"Z:" + path;
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg.rfind(L"--dist=", 0) == 0) g_dist = WindowsFolder(arg.substr(7));
        if (arg.rfind(L"--display-language=", 0) == 0) g_displayLanguage = arg.substr(19);
    }
    return RUN_ALL_TESTS();
}
