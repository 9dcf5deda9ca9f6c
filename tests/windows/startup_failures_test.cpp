// The real program in a folder of its own, with a language setting that is no text, without its
// logo library, with a broken one, and with one that carries code.
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testsupport;

namespace {

const wchar_t* const Caption = L"Orvalde 7: Fail Test";

class StartupFailures : public ::testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* file : {L"DozavevEderidizo.exe", L"Brenfold.dll"})
            ASSERT_TRUE(
                CopyFileW((ExeFolder() + file).c_str(), (folder_.Path() + file).c_str(), FALSE));
        lang_.WriteUtf16(L"OrvFail", L"[Windows Utils]\r\nWindows Utils=Fail Test\r\n");
        langName_.SetText(L"OrvFail");
    }
    void TearDown() override {
        if (program_) EndProgram(*program_);
    }
    void UseLogoLibrary(const wchar_t* builtName) {
        ASSERT_TRUE(CopyFileW((ExeFolder() + builtName).c_str(), LogoLibrary().c_str(), FALSE));
    }
    std::wstring LogoLibrary() const { return folder_.Path() + L"Pellatine.dll"; }
    bool StartProgram() {
        program_ = std::make_unique<Process>(folder_.Path() + L"DozavevEderidizo.exe", L"");
        return program_->Started();
    }

    TempFolder folder_;
    LanguageFiles lang_{folder_.Path()};  // declared after folder_, so removed before it
    SavedRegistryValue langName_{HKEY_CURRENT_USER, L"Software\\Orvalde", L"LangName"};
    SavedRegistryValue wineVersion_{
        HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\DozavevEderidizo.exe", L"Version"};
    std::unique_ptr<Process> program_;
};

TEST_F(StartupFailures, LanguageSettingThatIsNoTextEndsTheProgram) {
    UseLogoLibrary(L"Pellatine.dll");
    langName_.SetDword(1);
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(AnswerMessageBox(program_->Id(), 15000),
              L"Error loading language file. Please reinstall the application.");
    // Asked once: the window may be gone between two questions.
    const auto windows = TopLevelWindows(L"TfmWinUtilities", program_->Id());
    EXPECT_TRUE(windows.empty() || !IsWindowVisible(windows[0]));
    EXPECT_EQ(program_->WaitForExit(10000), 0);
    EXPECT_TRUE(TopLevelWindows(L"TfmWinUtilities").empty());
}

TEST_F(StartupFailures, LogoTroubleIsReportedAndStartUpGoesOn) {
    const struct {
        const char* what;
        const wchar_t* logoLibrary;  // the built file laid out as Pellatine.dll; none when null
        const wchar_t* wineVersion;  // Wine's own when null
        const wchar_t* reported;     // part of the message
    } cases[] = {
        {"missing logo library", nullptr, nullptr, L"Pellatine.dll"},
        {"logo that is no picture", L"broken_logos.dll", nullptr, L"not a valid PNG"},
        // Generation 0: no logo matches.
        {"unknown Windows version", L"Pellatine.dll", L"nt40", L"has no picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileW(LogoLibrary().c_str());
        if (c.logoLibrary) UseLogoLibrary(c.logoLibrary);
        if (c.wineVersion)
            wineVersion_.SetText(c.wineVersion);
        else
            wineVersion_.Remove();
        ASSERT_TRUE(StartProgram());
        const std::wstring text = AnswerMessageBox(program_->Id(), 15000);
        EXPECT_NE(text.find(c.reported), std::wstring::npos)
            << std::string(text.begin(), text.end());
        HWND window = WaitForWindow(L"TfmWinUtilities", program_->Id(), 15000);
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_EQ(WindowText(window), Caption);  // start-up went on past the logo
            PostMessageW(window, WM_CLOSE, 0, 0);
            EXPECT_EQ(program_->WaitForExit(10000), 0);
        }
        EndProgram(*program_);
    }
}

TEST_F(StartupFailures, CodeInThePlantedLogoLibraryNeverRuns) {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring marker = std::wstring(temp) + L"orv_planted_ran.txt";
    DeleteFileW(marker.c_str());
    UseLogoLibrary(L"planted_logos.dll");
    ASSERT_TRUE(StartProgram());
    HWND window = WaitForWindow(L"TfmWinUtilities", program_->Id(), 15000);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(TopLevelWindows(L"#32770", program_->Id()).empty()) << "its pictures load";
    EXPECT_FALSE(FileExists(marker));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program_->WaitForExit(10000), 0);
    // The stand-in does run when loaded as code, so the check above can fail.
    HMODULE loaded = LoadLibraryW((ExeFolder() + L"planted_logos.dll").c_str());
    ASSERT_NE(loaded, nullptr);
    FreeLibrary(loaded);
    EXPECT_TRUE(FileExists(marker));
    DeleteFileW(marker.c_str());
}

}  // namespace
