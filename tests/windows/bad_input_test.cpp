// The real program in a folder of its own, given the bad input it may meet: broken language
// files, stored values of the wrong type or size, and logo libraries that are missing pieces,
// cut short or lie about where their pictures are. Every start ends as designed, in bounded time,
// and never in a crash: the exit code is checked, and the window must answer.
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

const wchar_t* const LanguageError =
    L"Error loading language file. Please reinstall the application.";
const wchar_t* const SuiteKey = L"Software\\Orvalde";
const wchar_t* const ModuleKey = L"Software\\Orvalde\\Windows Utils";
const DWORD Bound = 15000;  // for a window to come, a message box to come, or the process to end

enum class Ending {
    Window,         // no message, a working window
    Report,         // the general error report, then a working window
    LanguageError,  // the language message, exit code 0, no window
};

std::string Utf16(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return bytes;
}

std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<char>(state >> 23);
    }
    return bytes;
}

std::string Bytes(const void* data, size_t size) {
    return std::string(static_cast<const char*>(data), size);
}

void Put32(std::string& bytes, size_t at, DWORD value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

void PutBig32(std::string& bytes, size_t at, DWORD value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

DWORD Get32(const std::string& bytes, size_t at) {
    DWORD value = 0;
    for (int i = 0; i < 4; ++i) value |= DWORD(BYTE(bytes[at + i])) << (8 * i);
    return value;
}

DWORD Crc32(const std::string& bytes, size_t at, size_t size) {
    DWORD crc = 0xFFFFFFFF;
    for (size_t i = at; i < at + size; ++i) {
        crc ^= BYTE(bytes[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Where the pieces of the shipped logo library lie in its file, read through the system's own
// loader: a data file is mapped as it lies on disk, so an address less the base is a file offset.
struct LogoLayout {
    std::string bytes;
    size_t ntHeaders = 0;    // the "PE\0\0" signature
    size_t resources = 0;    // the resource directory
    size_t sectionsEnd = 0;  // the end of the furthest section's data
    size_t typeEntry = 0;    // the directory entry of RT_RCDATA
    size_t dataEntry = 0;    // the data entry of the picture the program takes
    size_t data = 0, dataSize = 0;
};

LogoLayout ReadLogoLayout(const std::wstring& path) {
    LogoLayout layout;
    layout.bytes = ReadBytesFile(path);
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return layout;
    const auto base = reinterpret_cast<const BYTE*>(reinterpret_cast<uintptr_t>(module) & ~3);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    layout.ntHeaders = dos->e_lfanew;
    const DWORD rva =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].VirtualAddress;
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (rva >= section->VirtualAddress &&
            rva < section->VirtualAddress + section->SizeOfRawData)
            layout.resources = rva - section->VirtualAddress + section->PointerToRawData;
        layout.sectionsEnd = std::max<size_t>(layout.sectionsEnd,
                                              section->PointerToRawData + section->SizeOfRawData);
    }
    const auto* root = reinterpret_cast<const IMAGE_RESOURCE_DIRECTORY*>(base + layout.resources);
    const auto* entry = reinterpret_cast<const IMAGE_RESOURCE_DIRECTORY_ENTRY*>(root + 1);
    for (int i = 0; i < root->NumberOfNamedEntries + root->NumberOfIdEntries; ++i)
        if (entry[i].Name == 10) layout.typeEntry = reinterpret_cast<const BYTE*>(&entry[i]) - base;
    // The generation the program sees is the one this process sees.
    HRSRC found = FindResourceW(module, L"ov7", RT_RCDATA);
    if (found) {
        layout.dataEntry = reinterpret_cast<const BYTE*>(found) - base;
        layout.data = static_cast<const BYTE*>(LockResource(LoadResource(module, found))) - base;
        layout.dataSize = SizeofResource(module, found);
    }
    FreeLibrary(module);
    return layout;
}

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        index_.Remove();
        helpHidden_.Remove();
        langName_.SetText(L"OrvBad");
    }

    void WriteLanguage(const ProgramFolder& folder, const std::string& bytes) {
        WriteBytesFile(folder.LangFolder() + L"OrvBad.lng", bytes);
    }
    void WriteTitle(const ProgramFolder& folder) {
        WriteLanguage(folder, Utf16(L"[Windows Utils]\r\nWindows Utils=Bad Input\r\n"));
    }
    void UseLogoLibrary(const ProgramFolder& folder, const std::string& bytes) {
        WriteBytesFile(folder.Path() + L"Pellatine.dll", bytes);
    }

    // Starts the program and follows it to its end as designed; a report must hold one of
    // reportHas. For a window, check() runs on it before it is closed; the caption is returned.
    std::wstring ExpectEnding(const ProgramFolder& folder, Ending ending,
                              const std::vector<std::wstring>& reportHas = {},
                              const std::function<void(HWND)>& check = nullptr) {
        Process program(folder.Exe(), L"");
        EXPECT_TRUE(program.Started());
        std::wstring caption = L"(no window)";
        if (ending != Ending::Window) {
            const std::wstring text = AnswerMessageBox(program.Id(), Bound);
            if (ending == Ending::LanguageError) {
                EXPECT_EQ(text, LanguageError);
            } else {
                EXPECT_TRUE(std::any_of(reportHas.begin(), reportHas.end(),
                                        [&](const std::wstring& piece) {
                                            return text.find(piece) != std::wstring::npos;
                                        }))
                    << Narrow(text);
                EXPECT_EQ(text.find(L"%1"), std::wstring::npos) << Narrow(text);
            }
        }
        if (ending == Ending::LanguageError) {
            EXPECT_EQ(program.WaitForExit(Bound), 0);
            for (HWND w : TopLevelWindows(L"TfmWinUtilities", program.Id()))
                EXPECT_FALSE(IsWindowVisible(w));
        } else {
            HWND window = WaitForWindow(L"TfmWinUtilities", program.Id(), Bound);
            EXPECT_NE(window, nullptr) << "no window; exit code " << program.WaitForExit(0);
            if (window) {
                EXPECT_TRUE(Answers(window));
                for (HWND box : TopLevelWindows(L"#32770", program.Id()))
                    EXPECT_FALSE(IsWindowVisible(box))
                        << Narrow(WindowText(GetDlgItem(box, 0xFFFF)));
                caption = WindowText(window);
                if (check) check(window);
                PostMessageW(window, WM_CLOSE, 0, 0);
                EXPECT_EQ(program.WaitForExit(Bound), 0);
            }
        }
        EndProgram(program);
        return caption;
    }

    static std::string Narrow(const std::wstring& text) {
        return std::string(text.begin(), text.end());
    }

    SavedRegistryValue langName_{HKEY_CURRENT_USER, SuiteKey, L"LangName"};
    SavedRegistryValue index_{HKEY_CURRENT_USER, SuiteKey, L"Win7Utils_Index"};
    SavedRegistryValue helpHidden_{HKEY_CURRENT_USER, ModuleKey, L"isHelpHidden"};
};

TEST_F(BadInput, LanguageFiles) {
    std::wstring big = L"[Windows Utils]\r\n";
    while (big.size() < 5 * 1024 * 1024) big += L"k" + std::to_wstring(big.size()) + L"=filler\r\n";
    big += L"Windows Utils=Big\r\n";
    std::wstring deep = L"[Windows Utils]\r\nWindows Utils=";
    for (int i = 0; i < 600; ++i) deep += L"<b>";
    std::wstring nested, unclosed;
    for (int i = 0; i < 150; ++i) nested += L"<font size=4 color=#FF0000><b><i><u><br>";
    for (int i = 0; i < 200; ++i) unclosed += L"<font size=";
    nested.resize(2000);
    deep += L"\r\nlbInfoDescription=" + nested + L"\r\nGridCategories_0=" + unclosed +
            L"\r\nbtWinProgsRun=<b\r\n";
    for (int n = 1; n <= 79; ++n) deep += std::to_wstring(n) + L"=" + nested + L"\r\n";
    deep += L"[Windows Utils Tips]\r\n";
    for (int n = 1; n <= 79; ++n) deep += std::to_wstring(n) + L"=" + unclosed + L"<br\r\n";
    const wchar_t withNuls[] =
        L"[Windows Utils]\r\nWindows Utils=Be\0fore\r\nlbInfoDescription=a\0\0b\r\n1=\0\r\n";
    const std::wstring longValue =
        L"[Windows Utils]\r\nWindows Utils=" + std::wstring(100000, L'x') + L"\r\n";

    const struct {
        const char* what;
        bool present;
        std::string bytes;
        const wchar_t* caption;  // nullptr: any
        int captionLength;       // -1: any
    } cases[] = {
        {"missing", false, "", L"Orvalde 7: ", -1},
        {"empty", true, "", L"Orvalde 7: ", -1},
        {"only a byte-order mark", true, "\xFF\xFE", L"Orvalde 7: ", -1},
        {"garbage bytes", true, Garbage(64 * 1024), L"Orvalde 7: ", -1},
        {"10 MB", true, Utf16(big), L"Orvalde 7: Big", -1},
        {"a value of 100,000 characters is cut to 2047", true, Utf16(longValue), nullptr,
         11 + 2047},
        {"deep and unclosed markup", true, Utf16(deep), nullptr, 11 + 1800},
        {"NUL characters inside values", true,
         Utf16(std::wstring(withNuls, sizeof withNuls / sizeof *withNuls - 1)), nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        if (c.present) WriteLanguage(folder, c.bytes);
        const std::wstring caption = ExpectEnding(folder, Ending::Window, {}, [&](HWND window) {
            if (c.captionLength >= 0) {
                EXPECT_EQ(GetWindowTextLengthW(window), c.captionLength);
            }
        });
        if (c.caption) {
            EXPECT_EQ(caption, c.caption);
        }
    }
}

TEST_F(BadInput, LanguageFileThatIsAFolder) {
    ProgramFolder folder;
    const std::wstring path = folder.LangFolder() + L"OrvBad.lng";
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    EXPECT_EQ(ExpectEnding(folder, Ending::Window), L"Orvalde 7: ");
    RemoveDirectoryW(path.c_str());
}

TEST_F(BadInput, StoredValuesOfTheWrongKind) {
    const DWORD three = 3, one = 1;
    const unsigned long long qword = 1;
    const wchar_t multi[] = L"OrvBad\0second\0";
    const std::string huge = Garbage(1024 * 1024);
    const std::wstring hugeName(60000, L'A');
    const std::wstring helpTypeError = L"Invalid data type for 'isHelpHidden'";
    SavedRegistryValue* const langName = &langName_;
    SavedRegistryValue* const index = &index_;
    SavedRegistryValue* const helpHidden = &helpHidden_;
    const struct {
        const char* what;
        SavedRegistryValue* value;
        DWORD type;
        std::string data;
        Ending ending;
    } cases[] = {
        {"LangName REG_BINARY", langName, REG_BINARY, Utf16(L"OrvBad").substr(2),
         Ending::LanguageError},
        {"LangName REG_MULTI_SZ", langName, REG_MULTI_SZ, Bytes(multi, sizeof multi),
         Ending::LanguageError},
        {"LangName REG_QWORD", langName, REG_QWORD, Bytes(&qword, sizeof qword),
         Ending::LanguageError},
        {"LangName REG_DWORD_BIG_ENDIAN", langName, REG_DWORD_BIG_ENDIAN, Bytes(&one, 4),
         Ending::LanguageError},
        {"LangName REG_NONE", langName, REG_NONE, "xyzw", Ending::LanguageError},
        {"LangName huge REG_BINARY", langName, REG_BINARY, huge, Ending::LanguageError},
        {"LangName empty REG_SZ", langName, REG_SZ, "", Ending::Window},
        {"LangName REG_BINARY without data", langName, REG_BINARY, "", Ending::Window},
        {"LangName of 60,000 characters", langName, REG_SZ,
         Bytes(hugeName.c_str(), (hugeName.size() + 1) * 2), Ending::Window},
        {"Win7Utils_Index REG_SZ", index, REG_SZ, Bytes(L"3", 4), Ending::Window},
        {"Win7Utils_Index REG_BINARY", index, REG_BINARY, Bytes(&three, 4), Ending::Window},
        {"Win7Utils_Index REG_QWORD", index, REG_QWORD, Bytes(&qword, 8), Ending::Window},
        {"Win7Utils_Index REG_MULTI_SZ", index, REG_MULTI_SZ, Bytes(multi, sizeof multi),
         Ending::Window},
        {"Win7Utils_Index REG_DWORD without data", index, REG_DWORD, "", Ending::Window},
        {"Win7Utils_Index REG_DWORD of 8 bytes", index, REG_DWORD, Bytes(&qword, 8),
         Ending::Window},
        {"Win7Utils_Index huge REG_BINARY", index, REG_BINARY, huge, Ending::Window},
        {"Win7Utils_Index -1", index, REG_DWORD, "\xFF\xFF\xFF\xFF", Ending::Window},
        {"Win7Utils_Index 1000", index, REG_DWORD, Bytes("\xE8\x03\0\0", 4), Ending::Window},
        {"isHelpHidden REG_SZ", helpHidden, REG_SZ, Bytes(L"1", 4), Ending::Report},
        {"isHelpHidden REG_BINARY", helpHidden, REG_BINARY, Bytes(&one, 4), Ending::Report},
        {"isHelpHidden REG_QWORD", helpHidden, REG_QWORD, Bytes(&qword, 8), Ending::Report},
        {"isHelpHidden REG_MULTI_SZ", helpHidden, REG_MULTI_SZ, Bytes(multi, sizeof multi),
         Ending::Report},
        {"isHelpHidden empty REG_BINARY", helpHidden, REG_BINARY, "", Ending::Report},
        {"isHelpHidden huge REG_BINARY", helpHidden, REG_BINARY, huge, Ending::Report},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        WriteTitle(folder);
        index_.Remove();
        helpHidden_.Remove();
        langName_.SetText(L"OrvBad");
        c.value->SetRaw(c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
        ExpectEnding(folder, c.ending, {helpTypeError}, [&](HWND window) {
            if (c.value == langName) return;
            EXPECT_EQ(WindowText(window), L"Orvalde 7: Bad Input");
            // The help panel stays as designed; the start-up click stores row 0 as a number.
            const std::vector<HWND> panel = ChildWindows(window, L"OrvGroupBox");
            ASSERT_EQ(panel.size(), 1u);
            RECT r;
            GetWindowRect(panel[0], &r);
            EXPECT_EQ(r.bottom - r.top, 133);
            HKEY key;
            ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, SuiteKey, 0, KEY_READ, &key), ERROR_SUCCESS);
            DWORD type = 0, stored = 99, size = sizeof stored;
            EXPECT_EQ(RegQueryValueExW(key, L"Win7Utils_Index", nullptr, &type,
                                       reinterpret_cast<BYTE*>(&stored), &size),
                      ERROR_SUCCESS);
            RegCloseKey(key);
            EXPECT_EQ(type, DWORD(REG_DWORD));
            EXPECT_EQ(stored, 0u);
        });
    }
}

TEST_F(BadInput, LogoLibraries) {
    const LogoLayout good = ReadLogoLayout(ExeFolder() + L"Pellatine.dll");
    const std::string& file = good.bytes;
    ASSERT_GT(good.data, good.dataEntry);
    ASSERT_GT(good.dataEntry, good.resources);
    ASSERT_GT(good.typeEntry, good.resources);
    ASSERT_EQ(file.compare(good.data, 8, "\x89PNG\r\n\x1A\n"), 0);

    std::vector<size_t> cuts = {0,
                                1,
                                63,
                                64,
                                good.ntHeaders + 2,
                                200,
                                512,
                                1024,
                                good.resources,
                                (good.resources + good.dataEntry) / 2,
                                good.dataEntry + 6,
                                good.data + 8,
                                good.data + good.dataSize / 2,
                                good.sectionsEnd - 1,
                                file.size() - 1};
    const std::wstring damaged = L"Pellatine.dll is damaged: ";
    const std::wstring outside = damaged + L"the picture \"ov7\" lies outside the file.";
    struct Case {
        std::string what;
        std::string bytes;
        Ending ending;
        std::vector<std::wstring> reportHas;
    };
    std::vector<Case> cases;
    const std::wstring cutShort = damaged + L"the file is cut short";
    const std::wstring notALibrary = L"Pellatine.dll is not a valid library file";
    for (size_t cut : cuts) {
        // A mapped file reads as zeros past its end, so a cut inside the signature may pass for
        // a whole one.
        std::vector<std::wstring> why;
        if (cut == 0)
            why = {L"Pellatine.dll is empty or damaged"};
        else if (cut < good.ntHeaders + 4)
            why = {notALibrary, cutShort};
        else if (cut < good.sectionsEnd)
            why = {cutShort};
        cases.push_back({"cut to " + std::to_string(cut) + " bytes", file.substr(0, cut),
                         why.empty() ? Ending::Window : Ending::Report, why});
    }
    auto patched = [&](size_t at, DWORD value) {
        std::string bytes = file;
        Put32(bytes, at, value);
        return bytes;
    };
    const size_t past = file.size() - good.data;  // from the data to the end of the file
    cases.push_back({"data offset far outside",
                     patched(good.dataEntry, 0x7FFFFF00),
                     Ending::Report,
                     {outside}});
    cases.push_back({"data size far outside",
                     patched(good.dataEntry + 4, 0x7FFFFF00),
                     Ending::Report,
                     {outside}});
    cases.push_back({"data size one past the end of the file",
                     patched(good.dataEntry + 4, DWORD(past + 1)),
                     Ending::Report,
                     {outside}});
    cases.push_back({"data starting 8 bytes before the end of its section",
                     patched(good.dataEntry,
                             Get32(file, good.dataEntry) + DWORD(good.sectionsEnd - 8 - good.data)),
                     Ending::Report,
                     {outside}});
    cases.push_back({"type directory far outside",
                     patched(good.typeEntry + 4, 0xFFFFFF00),
                     Ending::Report,
                     {damaged + L"its table of pictures points outside the file."}});
    cases.push_back({"garbage", Garbage(8192), Ending::Report, {notALibrary + L" (error 193)."}});
    cases.push_back({"a library without the pictures",
                     ReadBytesFile(ExeFolder() + L"Brenfold.dll"),
                     Ending::Report,
                     {L"has no picture \"ov7\""}});
    // A picture whose header claims 65535 x 65535, with its checksum mended and without.
    for (bool mend : {true, false}) {
        std::string bytes = file;
        PutBig32(bytes, good.data + 16, 65535);
        PutBig32(bytes, good.data + 20, 65535);
        if (mend) PutBig32(bytes, good.data + 29, Crc32(bytes, good.data + 12, 17));
        cases.push_back({mend ? "65535 x 65535 picture" : "65535 x 65535 picture, bad checksum",
                         bytes,
                         Ending::Report,
                         {L"is not a valid PNG picture"}});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        WriteTitle(folder);
        UseLogoLibrary(folder, c.bytes);
        const std::wstring caption = ExpectEnding(folder, c.ending, c.reportHas);
        EXPECT_EQ(caption, L"Orvalde 7: Bad Input");  // start-up went on past the logo
    }
}

}  // namespace
