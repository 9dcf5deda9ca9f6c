// The stored settings and the language file reader on the real registry and real files.
#include "settings/language_file.h"
#include "settings/registry.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

const wchar_t* const TestKey = L"Software\\OrvaldeTests\\Settings";

class RegistryKeyTest : public ::testing::Test {
protected:
    void TearDown() override { RegDeleteKeyW(HKEY_CURRENT_USER, TestKey); }

    void Store(DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, TestKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, L"V", 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
};

// What each read gives for what may be stored: the text, the integer, or an error.
struct Outcome {
    bool raises;
    std::wstring text;
    int number;
};

std::wstring ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const settings::RegistryError& e) {
        return e.Text();
    }
    return L"";
}

TEST_F(RegistryKeyTest, ReadsByStoredType) {
    const std::wstring sz = L"English", expand = L"%APPDATA%\\x";
    const wchar_t embedded[] = L"Eng\0lish";
    const wchar_t unterminated[] = {L'R', L'u', L's'};
    const DWORD five = 5, zero = 0;
    const unsigned long long qword = 5;
    const wchar_t multi[] = L"a\0b\0";
    const BYTE binary[] = {5, 0, 0, 0};
    const struct {
        const char* what;
        DWORD type;
        const void* data;
        DWORD size;
        Outcome asText;
        Outcome asInteger;
    } cases[] = {
        {"REG_SZ",
         REG_SZ,
         sz.c_str(),
         DWORD((sz.size() + 1) * 2),
         {false, L"English", 0},
         {true, L"", 0}},
        {"REG_EXPAND_SZ kept as stored",
         REG_EXPAND_SZ,
         expand.c_str(),
         DWORD((expand.size() + 1) * 2),
         {false, expand, 0},
         {true, L"", 0}},
        {"text ends at the first null",
         REG_SZ,
         embedded,
         sizeof embedded,
         {false, L"Eng", 0},
         {true, L"", 0}},
        {"no terminating null",
         REG_SZ,
         unterminated,
         sizeof unterminated,
         {false, L"Rus", 0},
         {true, L"", 0}},
        {"odd byte count",
         REG_SZ,
         unterminated,
         sizeof unterminated - 1,
         {false, L"Ru", 0},
         {true, L"", 0}},
        {"empty REG_SZ", REG_SZ, L"", 0, {false, L"", 0}, {true, L"", 0}},
        {"REG_DWORD 5", REG_DWORD, &five, sizeof five, {true, L"", 0}, {false, L"", 5}},
        {"REG_DWORD 0", REG_DWORD, &zero, sizeof zero, {true, L"", 0}, {false, L"", 0}},
        {"REG_BINARY", REG_BINARY, binary, sizeof binary, {true, L"", 0}, {true, L"", 0}},
        {"REG_BINARY without data", REG_BINARY, binary, 0, {false, L"", 0}, {true, L"", 0}},
        {"REG_QWORD", REG_QWORD, &qword, sizeof qword, {true, L"", 0}, {true, L"", 0}},
        {"REG_MULTI_SZ", REG_MULTI_SZ, multi, sizeof multi, {true, L"", 0}, {true, L"", 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.type, c.data, c.size);
        settings::RegistryKey key(TestKey);
        EXPECT_TRUE(key.ValueExists(L"V"));
        if (c.asText.raises) {
            EXPECT_EQ(ErrorOf([&] { key.ReadString(L"V"); }), L"Invalid data type for 'V'");
        } else {
            EXPECT_EQ(key.ReadString(L"V"), c.asText.text);
        }
        if (c.asInteger.raises) {
            EXPECT_EQ(ErrorOf([&] { key.ReadInteger(L"V"); }), L"Invalid data type for 'V'");
            EXPECT_NE(ErrorOf([&] { key.ReadBool(L"V"); }), L"");
        } else {
            EXPECT_EQ(key.ReadInteger(L"V"), c.asInteger.number);
            EXPECT_EQ(key.ReadBool(L"V"), c.asInteger.number != 0);
        }
    }
}

TEST_F(RegistryKeyTest, AbsentValue) {
    settings::RegistryKey key(TestKey);
    ASSERT_TRUE(key.IsOpen());
    EXPECT_FALSE(key.ValueExists(L"V"));
    EXPECT_EQ(key.ReadString(L"V"), L"");
    const std::wstring error = ErrorOf([&] { key.ReadInteger(L"V"); });
    EXPECT_EQ(error.rfind(L"Failed to get data for 'V'", 0), 0u)
        << std::string(error.begin(), error.end());
}

TEST_F(RegistryKeyTest, CreatesTheKeyAndWritesDwords) {
    RegDeleteKeyW(HKEY_CURRENT_USER, TestKey);
    settings::RegistryKey key(TestKey);
    ASSERT_TRUE(key.IsOpen());
    key.WriteInteger(L"V", 3);
    key.WriteBool(L"B", true);
    settings::RegistryKey again(TestKey);
    EXPECT_EQ(again.ReadInteger(L"V"), 3);
    EXPECT_EQ(again.ReadInteger(L"B"), 1);
    DWORD type = 0, value = 0, size = sizeof value;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, TestKey, L"V", RRF_RT_ANY, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 3u);
}

TEST_F(RegistryKeyTest, AKeyThatCannotBeOpenedFindsNothingAndRefusesWrites) {
    // A name component longer than the registry allows makes the create fail.
    settings::RegistryKey key(std::wstring(L"Software\\OrvaldeTests\\") + std::wstring(300, L'x'));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.ValueExists(L"LangName"));
    EXPECT_EQ(key.ReadString(L"LangName"), L"");
    const std::wstring error = ErrorOf([&] { key.WriteInteger(L"Win7Utils_Index", 1); });
    EXPECT_EQ(error.rfind(L"Failed to set data for 'Win7Utils_Index'", 0), 0u);
}

// The language file reader on real files in the Lang folder beside the program.
class LanguageFileTest : public ::testing::Test {
protected:
    LanguageFiles lang_;
};

TEST_F(LanguageFileTest, LookupsInUtf16AndAnsiFiles) {
    const std::wstring v2047(2047, L'x');
    const settings::LanguageFile utf16(
        lang_.WriteUtf16(L"OrvTestUtf16",
                         L"[Windows Utils]\r\nWindows Utils=Утилиты Windows\r\nEmpty=\r\n"
                         L"Long=" +
                             v2047 + L"\r\nLonger=" + v2047 + L"y\r\n"));
    const settings::LanguageFile ansi(lang_.WriteBytes(
        L"OrvTestAnsi", "[Windows Utils]\r\nWindows Utils=Windows Utilities\r\nEmpty=\r\n"));
    const settings::LanguageFile missing(lang_.Folder() + L"OrvNoSuchFile.lng");
    const struct {
        const char* what;
        const settings::LanguageFile& file;
        const wchar_t* section;
        const wchar_t* key;
        std::wstring expected;
    } cases[] = {
        {"UTF-16 with BOM", utf16, L"Windows Utils", L"Windows Utils", L"Утилиты Windows"},
        {"ANSI", ansi, L"Windows Utils", L"Windows Utils", L"Windows Utilities"},
        {"2047 characters come whole", utf16, L"Windows Utils", L"Long", v2047},
        {"2048 lose the last", utf16, L"Windows Utils", L"Longer", v2047},
        {"empty value", utf16, L"Windows Utils", L"Empty", L""},
        {"empty value, ANSI", ansi, L"Windows Utils", L"Empty", L""},
        {"missing key", utf16, L"Windows Utils", L"Missing", L""},
        {"missing section", ansi, L"Other", L"Windows Utils", L""},
        {"missing file", missing, L"Windows Utils", L"Windows Utils", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.file.Read(c.section, c.key), c.expected) << c.what;
}

// A refill reads the file once; it must give what the profile reader gives, key for key.
TEST_F(LanguageFileTest, SnapshotReadsWhatTheProfileReaderReads) {
    const std::wstring v2047(2047, L'x');
    const std::wstring tricky =
        L"top=before any section\r\n[Windows Utils]\r\nWindows Utils=Utilities\r\n"
        L"  1  =   padded   \r\n2=\"quoted\"\r\n3='single'\r\n4=\"mismatched'\r\n5=\"\r\n"
        L"6=a=b=c\r\n7=\r\nnoequals\r\nnoequals=later\r\n8=first\r\n8=second\r\n"
        L"9=\t tab and nbsp\u00A0\r\n11=\u2003em\u2003\r\n12=\x1Asub\x1A\r\n13=\vvt\f\r\n"
        L"14=\u3000ideographic\u0085\r\n; c=comment\r\nLong=" + v2047 + L"yz\r\n"
        L"[windows utils tips]\r\n1=tip\r\n[Windows Utils]\r\n10=repeated section\r\n"
        L"[Other]\r\nClose=Close\r\n[Broken\r\nClose=after\r\n[ Spaced ]\r\nK=v\r\n"
        L"[Tail]\r\nK=no line end";
    const std::wstring files[] = {
        lang_.WriteUtf16(L"OrvSnapTricky", tricky),
        lang_.WriteBytes(L"OrvSnapAnsi",
                         "[Windows Utils]\r\n1=  plain  \r\n2=\"q\"\r\n[Other]\r\nClose=x\n"),
        lang_.WriteUtf16(L"OrvSnapEmpty", L""),
        ExeFolder() + L"Lang\\English.lng",
        ExeFolder() + L"Lang\\Russian.lng",
        lang_.Folder() + L"OrvSnapMissing.lng",
    };
    std::vector<std::pair<std::wstring, std::wstring>> lookups = {
        {L"", L"top"}, {L"Windows Utils", L"Windows Utils"}, {L"WINDOWS UTILS", L"windows utils"},
        {L"Windows Utils", L"noequals"}, {L"Windows Utils", L"; c"}, {L"Windows Utils", L"Long"},
        {L"Windows Utils", L"10"}, {L"Other", L"Close"}, {L"Spaced", L"K"}, {L" Spaced ", L"K"},
        {L"Tail", L"K"}, {L"Windows Utils", L" 1 "}, {L"Missing", L"1"},
        {L"WhatYouShouldKnow", L"Hide"}, {L"Main Buttons", L"Help"},
    };
    for (int n = 0; n <= 80; ++n) {
        lookups.emplace_back(L"Windows Utils", std::to_wstring(n));
        lookups.emplace_back(L"Windows Utils Tips", std::to_wstring(n));
    }
    for (const wchar_t* key : {L"btWinProgsRun", L"cbShowTips", L"lbInfoDescription",
                               L"GridCategories_0", L"GridCategories_6"})
        lookups.emplace_back(L"Windows Utils", key);
    for (const std::wstring& path : files) {
        const settings::LanguageFile file(path);
        const settings::IniText snapshot = file.Snapshot();
        for (const auto& [section, key] : lookups)
            EXPECT_EQ(snapshot.Read(section, key), file.Read(section, key))
                << std::string(path.begin(), path.end()) << " [" << std::string(section.begin(), section.end())
                << "] " << std::string(key.begin(), key.end());
    }
}

// The file's own bytes serve as the text when they are UTF-16 in the machine's order, a stray
// last byte left out; any other encoding is decoded (each one is tested with the decoder).
TEST_F(LanguageFileTest, SnapshotUsesUtf16BytesInPlaceAndDecodesTheRest) {
    const std::pair<std::string, std::wstring> cases[] = {
        {std::string("\xFF\xFE[\0S\0]\0\n\0K\0=\0\x16\x04\n\0", 18), L"\u0416"},
        {std::string("\xFF\xFE[\0S\0]\0\n\0K\0=\0a\0b", 17), L"a"},
        {std::string("\xFF\xFE", 2), L""},
        {"\xEF\xBB\xBF[S]\nK=\xD0\x96\n", L"\u0416"},
    };
    for (const auto& [bytes, expected] : cases) {
        const settings::LanguageFile file(lang_.WriteBytes(L"OrvSnapEncoding", bytes));
        EXPECT_EQ(file.Snapshot().Read(L"S", L"K"), expected) << bytes.size() << " bytes";
    }
}

TEST_F(LanguageFileTest, AnEditIsSeenAtTheNextLookup) {
    const std::wstring path = lang_.WriteUtf16(L"OrvTestEdit", L"[S]\r\nK=before\r\n");
    const settings::LanguageFile file(path);
    EXPECT_EQ(file.Read(L"S", L"K"), L"before");
    EXPECT_EQ(file.Snapshot().Read(L"S", L"K"), L"before");
    WriteUtf16File(path, L"[S]\r\nK=after\r\n");
    EXPECT_EQ(file.Read(L"S", L"K"), L"after");
    EXPECT_EQ(file.Snapshot().Read(L"S", L"K"), L"after");
}

TEST_F(LanguageFileTest, PathFromTheStoredLanguageName) {
    SavedRegistryValue langName(HKEY_CURRENT_USER, L"Software\\Orvalde", L"LangName");
    settings::RegistryKey suite(L"Software\\Orvalde");
    lang_.WriteUtf16(L"", L"[S]\r\nK=nameless\r\n");

    langName.SetText(L"Russian");
    EXPECT_EQ(settings::ProgramLanguagePath(suite), lang_.Folder() + L"Russian.lng");

    langName.Remove();
    const std::wstring nameless = settings::ProgramLanguagePath(suite);
    EXPECT_EQ(nameless, lang_.Folder() + L".lng");
    EXPECT_EQ(settings::LanguageFile(nameless).Read(L"S", L"K"), L"nameless");

    // No name and no "Lang\.lng": the shipped file of the display language, never written back.
    ASSERT_NE(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_RUSSIAN) << "run in English";
    DeleteFileW(nameless.c_str());
    EXPECT_EQ(settings::ProgramLanguagePath(suite), lang_.Folder() + L"English.lng");
    langName.SetText(L"");
    EXPECT_EQ(settings::ProgramLanguagePath(suite), lang_.Folder() + L"English.lng");
    EXPECT_EQ(suite.ReadString(L"LangName"), L"");
    // A folder of that name is no file.
    CreateDirectoryW(nameless.c_str(), nullptr);
    EXPECT_EQ(settings::ProgramLanguagePath(suite), lang_.Folder() + L"English.lng");
    RemoveDirectoryW(nameless.c_str());

    langName.SetDword(1);
    EXPECT_THROW(settings::ProgramLanguagePath(suite), settings::RegistryError);
}

}  // namespace
