// The real shell sink and the folders the catalogue is built from, on the real API.
#include "catalogue/shell_sink.h"
#include "catalogue/system_folders.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A hidden command shell that leaves a file behind proves that verb, file, parameters, directory
// and show command reach ShellExecuteW in their places.
TEST(ShellExecuteSink, HiddenCommandShellRunsItsParameters) {
    TempFolder temp;
    const std::wstring marker = temp.Path() + L"hidden.txt";
    catalogue::ShellRequest request;
    request.Verb = L"open";
    request.File = L"cmd.exe";
    request.Parameters = L"/c echo started> \"" + marker + L"\"";
    request.ShowCommand = catalogue::ShowHide;
    catalogue::ShellExecuteSink().Send(request);
    EXPECT_EQ(WaitForFileBytes(marker, "started\r\n", 15000), "started\r\n");
}

TEST(ShellExecuteSink, PlainOpenWithoutParametersStartsTheFile) {
    TempFolder temp;
    const std::wstring script = temp.Path() + L"plain.cmd";
    const std::wstring marker = temp.Path() + L"plain.txt";
    std::string narrowMarker(marker.begin(), marker.end());
    WriteBytesFile(script, "@echo plain> \"" + narrowMarker + "\"\r\n@exit\r\n");
    catalogue::ShellRequest request;
    request.Verb = L"open";
    request.File = script;
    request.ShowCommand = catalogue::ShowShow;
    catalogue::ShellExecuteSink().Send(request);
    EXPECT_EQ(WaitForFileBytes(marker, "plain\r\n", 15000), "plain\r\n");
}

TEST(SystemFolders, WindowsFolderHasNoTrailingBackslashAndHoldsTheSystemFolder) {
    const std::wstring windows = catalogue::WindowsFolder();
    ASSERT_FALSE(windows.empty());
    EXPECT_NE(windows.back(), L'\\');
    const DWORD attributes = GetFileAttributesW((windows + L"\\system32").c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(SystemFolders, ProgramFilesFolderFromTheMachineKey) {
    SavedRegistryValue value(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                             L"ProgramFilesDir");
    const DWORD number = 1;
    const struct {
        const char* what;
        bool absent;
        DWORD type;
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {"REG_SZ", false, REG_SZ, L"C:\\Program Files", L"C:\\Program Files"},
        {"trailing backslash dropped", false, REG_SZ, L"D:\\Apps\\", L"D:\\Apps"},
        {"REG_EXPAND_SZ as stored", false, REG_EXPAND_SZ, L"%SystemDrive%\\PF",
         L"%SystemDrive%\\PF"},
        {"not text", false, REG_DWORD, nullptr, L""},
        {"missing", true, REG_NONE, nullptr, L""},
    };
    for (const auto& c : cases) {
        if (c.absent)
            value.Remove();
        else if (c.text)
            value.SetText(c.text, c.type);
        else
            value.SetRaw(c.type, &number, sizeof number);
        EXPECT_EQ(catalogue::ProgramFilesFolder(), c.expected) << c.what;
    }
}

TEST(SystemFolders, TrailingBackslashes) {
    EXPECT_EQ(catalogue::WithoutTrailingBackslash(L"C:\\Windows\\"), L"C:\\Windows");
    EXPECT_EQ(catalogue::WithoutTrailingBackslash(L"C:\\"), L"C:");
    EXPECT_EQ(catalogue::WithoutTrailingBackslash(L"C:\\Windows"), L"C:\\Windows");
    EXPECT_EQ(catalogue::WithoutTrailingBackslash(L""), L"");
}

}  // namespace
