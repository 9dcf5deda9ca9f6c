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
        lang_ = folder_.Path() + L"Lang\\";
        CreateDirectoryW(lang_.c_str(), nullptr);
        WriteUtf16File(lang_ + L"OrvFail.lng", L"[Windows Utils]\r\nWindows Utils=Fail Test\r\n");
        langName_.SetText(L"OrvFail");
    }
    void TearDown() override {
        if (program_ && program_->Running()) {
            for (HWND w : TopLevelWindows(L"#32770", program_->Id()))
                PostMessageW(w, WM_COMMAND, IDOK, 0);
            for (HWND w : TopLevelWindows(L"TfmWinUtilities", program_->Id()))
                PostMessageW(w, WM_CLOSE, 0, 0);
            if (program_->WaitForExit(5000) < 0) program_->Terminate();
        }
        program_.reset();
        DeleteFileW((lang_ + L"OrvFail.lng").c_str());
        RemoveDirectoryW(lang_.c_str());
    }
    void UseLogoLibrary(const wchar_t* builtName) {
        ASSERT_TRUE(CopyFileW((ExeFolder() + builtName).c_str(),
                              (folder_.Path() + L"Pellatine.dll").c_str(), FALSE));
    }
    void StartProgram() {
        program_ = std::make_unique<Process>(folder_.Path() + L"DozavevEderidizo.exe", L"");
        ASSERT_TRUE(program_->Started());
    }
    // The text of the message box the program shows, which is then closed with OK.
    std::wstring AnswerMessageBox() {
        HWND box = WaitForWindow(L"#32770", program_->Id(), 15000);
        if (!box) return L"(no message box)";
        const std::wstring text = WindowText(GetDlgItem(box, 0xFFFF));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return text;
    }
    void ExpectTheWindowOpensAndCloses() {
        HWND window = WaitForWindow(L"TfmWinUtilities", program_->Id(), 15000);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(WindowText(window), Caption);  // start-up went on past the logo
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program_->WaitForExit(10000), 0);
    }

    TempFolder folder_;
    std::wstring lang_;
    SavedRegistryValue langName_{HKEY_CURRENT_USER, L"Software\\Orvalde", L"LangName"};
    SavedRegistryValue wineVersion_{
        HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\DozavevEderidizo.exe", L"Version"};
    std::unique_ptr<Process> program_;
};

TEST_F(StartupFailures, LanguageSettingThatIsNoTextEndsTheProgram) {
    UseLogoLibrary(L"Pellatine.dll");
    langName_.SetDword(1);
    StartProgram();
    EXPECT_EQ(AnswerMessageBox(),
              L"Error loading language file. Please reinstall the application.");
    EXPECT_TRUE(TopLevelWindows(L"TfmWinUtilities", program_->Id()).empty() ||
                !IsWindowVisible(TopLevelWindows(L"TfmWinUtilities", program_->Id())[0]));
    EXPECT_EQ(program_->WaitForExit(10000), 0);
    EXPECT_TRUE(TopLevelWindows(L"TfmWinUtilities").empty());
}

TEST_F(StartupFailures, MissingLogoLibraryIsReportedAndStartUpGoesOn) {
    StartProgram();
    const std::wstring text = AnswerMessageBox();
    EXPECT_NE(text.find(L"Pellatine.dll"), std::wstring::npos)
        << std::string(text.begin(), text.end());
    ExpectTheWindowOpensAndCloses();
}

TEST_F(StartupFailures, LogoThatIsNoPictureIsReportedAndStartUpGoesOn) {
    UseLogoLibrary(L"broken_logos.dll");
    StartProgram();
    const std::wstring text = AnswerMessageBox();
    EXPECT_NE(text.find(L"not a valid PNG"), std::wstring::npos)
        << std::string(text.begin(), text.end());
    ExpectTheWindowOpensAndCloses();
}

TEST_F(StartupFailures, NoLogoForAnUnknownWindowsVersion) {
    UseLogoLibrary(L"Pellatine.dll");
    wineVersion_.SetText(L"nt40");  // generation 0: no logo matches
    StartProgram();
    const std::wstring text = AnswerMessageBox();
    EXPECT_NE(text.find(L"has no picture"), std::wstring::npos)
        << std::string(text.begin(), text.end());
    ExpectTheWindowOpensAndCloses();
}

TEST_F(StartupFailures, CodeInThePlantedLogoLibraryNeverRuns) {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring marker = std::wstring(temp) + L"orv_planted_ran.txt";
    DeleteFileW(marker.c_str());
    UseLogoLibrary(L"planted_logos.dll");
    StartProgram();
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
