// Brenfold.dll loaded as the program loads it, each export called on the real registry and files.
#include "Brenfold.h"
#include "suite/suite.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace testsupport;

namespace {

const wchar_t* const SuiteKey = L"Software\\Orvalde";

TEST(BrenfoldExports, LoadByNameAndFindEveryExportUndecorated) {
    HMODULE dll = LoadLibraryW(L"Brenfold.dll");
    ASSERT_NE(dll, nullptr);
    for (const char* name : {"GetOVName", "LangStr", "GetWindowsVersion", "IsWOW64"})
        EXPECT_NE(GetProcAddress(dll, name), nullptr) << name;
    FreeLibrary(dll);
}

TEST(BrenfoldExports, EditionNameIsAShortStringAndWritesNothingPastIt) {
    unsigned char buffer[256];
    std::memset(buffer, 0xCC, sizeof buffer);
    GetOVName(buffer);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[1], '7');
    for (size_t i = 2; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0xCC) << "byte " << i;
    EXPECT_EQ(suite::EditionName(), L"7");
}

// scripts/test runs both builds in a 64-bit prefix: the x86_64 one natively, the i686 one under
// WOW64, as 64-bit Windows runs the shipped 32-bit program. Every WOW64 form the other tests
// expect rests on this answer.
TEST(BrenfoldExports, IsWow64ExactlyForThe32BitBuildOn64BitWindows) {
    const bool is32Bit = sizeof(void*) == 4;
    BOOL underWow64 = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &underWow64));
    ASSERT_EQ(underWow64 != FALSE, is32Bit) << "the i686 tests need a 64-bit prefix";
    EXPECT_EQ(IsWOW64(), is32Bit ? 1 : 0);
    EXPECT_EQ(suite::IsWow64(), is32Bit);
}

TEST(BrenfoldExports, GenerationOfThisWine) {
    // Wine presents itself as Windows 7 unless told otherwise.
    EXPECT_EQ(GetWindowsVersion(), 3);
    EXPECT_EQ(suite::WindowsGeneration(), 3);
}

// Runs winver_probe.exe with Wine pretending to be another Windows version, which the true
// version read must see.
int ProbeGeneration(const wchar_t* wineVersion) {
    SavedRegistryValue version(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\winver_probe.exe",
                               L"Version");
    version.SetText(wineVersion);
    // Under load Wine now and then fails to start a process at all (seen once in a full run);
    // that is not what this asks, so a probe that did not start is started again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Process probe(ExeFolder() + L"winver_probe.exe", L"");
        if (!probe.Started()) {
            Sleep(200);
            continue;
        }
        return static_cast<int>(probe.WaitForExit(30000));  // -1 when it did not end
    }
    return -2;  // never started
}

TEST(BrenfoldExports, GenerationByWindowsVersion) {
    const struct {
        const wchar_t* wine;
        int generation;
    } cases[] = {
        {L"winxp64", 1}, {L"win2003", 1}, {L"vista", 2}, {L"win2008", 2},
        {L"win7", 3},    {L"win8", 3},    {L"win81", 3}, {L"win10", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProbeGeneration(c.wine), c.generation)
            << std::string(c.wine, c.wine + wcslen(c.wine));
}

// LangStr reads the language file named by LangName, from the Lang folder beside the DLL.
class LangStrTest : public ::testing::Test {
protected:
    SavedRegistryValue langName_{HKEY_CURRENT_USER, SuiteKey, L"LangName"};
    LanguageFiles lang_;
};

TEST_F(LangStrTest, ReadsTheKeyFromTheNamedFile) {
    lang_.WriteUtf16(L"OrvTest", L"[Windows Utils]\r\nWindows Utils=Утилиты Windows\r\nEmpty=\r\n");
    langName_.SetText(L"OrvTest");
    EXPECT_EQ(suite::LangText(L"Windows Utils", L"Windows Utils"), L"Утилиты Windows");
    EXPECT_EQ(suite::LangText(L"Windows Utils", L"Empty"), L"");
    EXPECT_EQ(suite::LangText(L"Windows Utils", L"Missing"), L"");
    EXPECT_EQ(suite::LangText(L"No Section", L"Windows Utils"), L"");
}

TEST_F(LangStrTest, MissingFileGivesEmptyTextNeverNull) {
    langName_.SetText(L"NoSuchLanguage");
    const wchar_t* text = LangStr(L"Windows Utils", L"Windows Utils");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, L"");
    ASSERT_NE(LangStr(nullptr, L"x"), nullptr);
    ASSERT_NE(LangStr(L"x", nullptr), nullptr);
    EXPECT_STREQ(LangStr(nullptr, nullptr), L"");
}

TEST_F(LangStrTest, LanguageNameByRegistryType) {
    lang_.WriteUtf16(L"OrvTest", L"[S]\r\nK=named\r\n");
    lang_.WriteUtf16(L"Orv%Test%", L"[S]\r\nK=expand as stored\r\n");
    lang_.WriteUtf16(L"", L"[S]\r\nK=no name\r\n");
    const DWORD number = 7;
    const wchar_t unterminated[] = {L'O', L'r', L'v', L'T', L'e', L's', L't'};
    const struct {
        const char* what;
        DWORD type;
        std::wstring text;  // REG_SZ / REG_EXPAND_SZ data, with its null
        const void* raw;    // other data
        DWORD rawSize;
        const wchar_t* expected;
    } cases[] = {
        {"REG_SZ", REG_SZ, L"OrvTest", nullptr, 0, L"named"},
        {"REG_EXPAND_SZ unexpanded", REG_EXPAND_SZ, L"Orv%Test%", nullptr, 0, L"expand as stored"},
        {"text ends at first null", REG_SZ, std::wstring(L"OrvTest\0junk", 12), nullptr, 0,
         L"named"},
        {"no terminating null", REG_SZ, L"", unterminated, sizeof unterminated, L"named"},
        {"REG_DWORD", REG_DWORD, L"", &number, sizeof number, L"no name"},
        {"REG_BINARY", REG_BINARY, L"", "OrvTest", 7, L"no name"},
        {"empty", REG_SZ, L"", nullptr, 0, L"no name"},
    };
    for (const auto& c : cases) {
        if (c.raw)
            langName_.SetRaw(c.type, c.raw, c.rawSize);
        else
            langName_.SetText(c.text, c.type);
        EXPECT_EQ(suite::LangText(L"S", L"K"), c.expected) << c.what;
    }
    langName_.Remove();
    EXPECT_EQ(suite::LangText(L"S", L"K"), L"no name") << "absent";
}

// The program's own choice, so that a second copy builds the caption the first one shows.
TEST_F(LangStrTest, NoNameAndNoNamelessFileReadTheDisplayLanguagesFile) {
    ASSERT_NE(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_RUSSIAN) << "run in English";
    DeleteFileW((lang_.Folder() + L".lng").c_str());
    for (const bool empty : {false, true}) {
        if (empty)
            langName_.SetText(L"");
        else
            langName_.Remove();
        EXPECT_EQ(suite::LangText(L"Windows Utils", L"Windows Utils"), L"Windows Utilities")
            << (empty ? "empty" : "absent");
    }
}

TEST_F(LangStrTest, LongValuesAreCutAt2047Characters) {
    const std::wstring v2047(2047, L'a'), v2048(2047, L'b');
    lang_.WriteUtf16(L"OrvTest", L"[S]\r\nA=" + v2047 + L"\r\nB=" + v2048 + L"c\r\n");
    langName_.SetText(L"OrvTest");
    EXPECT_EQ(suite::LangText(L"S", L"A"), v2047);
    EXPECT_EQ(suite::LangText(L"S", L"B"), v2048);
}

}  // namespace
