// The main window in this process, with a recording shell sink, driven by real messages: the
// fixture the window's test binaries share.
#pragma once

#include "catalogue/availability.h"
#include "catalogue/catalogue.h"
#include "catalogue/system_folders.h"
#include "suite/suite.h"
#include "controls/window.h"
#include "settings/registry.h"
#include "test_support.h"
#include "ui/main_window.h"
#include "ui/window_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace windowtest {

using namespace testsupport;
using catalogue::ShellRequest;
using controls::Bounds;

inline const wchar_t* const SuiteKey = L"Software\\Orvalde";
inline const wchar_t* const ModuleKey = L"Software\\Orvalde\\Windows Utils";

}  // namespace windowtest

namespace catalogue {
// Failures name the request in words.
inline void PrintTo(const ShellRequest& r, std::ostream* os) {
    auto narrow = [](const std::wstring& text) {
        std::string out;
        for (wchar_t c : text) out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
        return out;
    };
    *os << "{\"" << narrow(r.Verb) << "\", \"" << narrow(r.File) << "\", "
        << (r.Parameters ? "\"" + narrow(*r.Parameters) + "\"" : std::string("none")) << ", show "
        << r.ShowCommand << "}";
}
}  // namespace catalogue

namespace windowtest {

using namespace testsupport;
using catalogue::ShellRequest;
using controls::Bounds;

class RecordingSink : public catalogue::ShellSink {
public:
    int Send(const ShellRequest& request) override {
        Requests.push_back(request);
        return Result;
    }
    int Result = 42;  // what ShellExecuteW would answer: above 32 is taken
    std::vector<ShellRequest> Requests;
};

inline std::vector<std::wstring> g_reports;
inline void RecordReport(HWND, const std::wstring& text) {
    g_reports.push_back(text);
}

inline std::wstring Name(int n) {
    return L"Name " + std::to_wstring(n);
}
// The first tip is long: it needs more lines at the designed width than in a wider list.
inline std::wstring Tip(int n) {
    if (n != 1) return L"Tip of utility " + std::to_wstring(n);
    std::wstring tip;
    for (int i = 0; i < 12; ++i) tip += L"A long tip that wraps over many lines. ";
    tip.pop_back();  // the profile reader drops trailing blanks
    return tip;
}

// A language file of our own, so that every text is known.
inline std::wstring TestLanguage() {
    std::wstring text =
        L"[Windows Utils]\r\nWindows Utils=Window Test\r\nbtWinProgsRun=Run it\r\n"
        L"cbShowTips=Tips\r\nlbInfoDescription=About <b>this</b>\r\n";
    for (int i = 0; i < catalogue::CategoryCount; ++i)
        text += ui::CategoryKey(i) + L"=Category " + std::to_wstring(i) + L"\r\n";
    for (int n = 1; n <= catalogue::UtilityCount; ++n)
        text += std::to_wstring(n) + L"=" + Name(n) + L"\r\n";
    text += L"[Windows Utils Tips]\r\n";
    for (int n = 1; n <= catalogue::UtilityCount; ++n)
        text += std::to_wstring(n) + L"=" + Tip(n) + L"\r\n";
    text +=
        L"[Other]\r\nClose=Shut\r\n[WhatYouShouldKnow]\r\nHide=Hide it\r\n"
        L"[Main Buttons]\r\nHelp=Help me\r\n";
    return text;
}

inline LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

// Sizes the window to its own outer size once, which the smallest size may enlarge; returns it.
inline SIZE NormalizeSize(ui::TfmWinUtilities& form) {
    RECT outer;
    GetWindowRect(form.Handle(), &outer);
    SetWindowPos(form.Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    GetWindowRect(form.Handle(), &outer);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// Wine's system folder lacks many of the tools. Each missing one gets an empty file where the
// program looks for it, so that starting it sends its request; removed again with the object.
class ToolFiles {
public:
    ToolFiles() { Plant(); }
    ~ToolFiles() { Remove(); }
    ToolFiles(const ToolFiles&) = delete;
    ToolFiles& operator=(const ToolFiles&) = delete;

    void Plant() {
        const bool wow64 = suite::IsWow64();
        const std::wstring windows = catalogue::WindowsFolder();
        const catalogue::Prefixes prefixes =
            catalogue::ComputePrefixes(wow64, windows, catalogue::ProgramFilesFolder());
        for (const catalogue::UtilityEntry& entry : catalogue::Utilities()) {
            const std::wstring command = catalogue::ComposeCommand(entry, prefixes, windows);
            const std::vector<std::wstring> files =
                catalogue::CandidateFiles(entry, command, wow64, windows);
            bool there = false;
            for (const std::wstring& file : files)
                there = there || GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
            if (there || files.empty()) continue;
            MakeFolders(files[0]);
            HANDLE file = CreateFileW(files[0].c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE) continue;
            CloseHandle(file);
            files_.push_back(files[0]);
        }
    }
    void Remove() {
        for (const std::wstring& file : files_) DeleteFileW(file.c_str());
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) RemoveDirectoryW(it->c_str());
        files_.clear();
        folders_.clear();
    }
    bool Planted(const std::wstring& file) const {
        return std::find(files_.begin(), files_.end(), file) != files_.end();
    }

private:
    void MakeFolders(const std::wstring& file) {
        for (size_t at = file.find(L'\\', 3); at != std::wstring::npos;
             at = file.find(L'\\', at + 1)) {
            const std::wstring folder = file.substr(0, at);
            if (CreateDirectoryW(folder.c_str(), nullptr)) folders_.push_back(folder);
        }
    }
    std::vector<std::wstring> files_, folders_;
};

// The folder parts of the requests as the launch rules give them to this process, worked out from
// Windows itself rather than from the catalogue: a 32-bit process under WOW64 (the i686 build as
// 64-bit Windows runs it) names the 64-bit tools through Sysnative and Program Files on the
// Windows folder's drive; a native one leaves bare names to the shell's search.
class RequestForms {
public:
    RequestForms() {
        BOOL wow64 = FALSE;
        IsWow64Process(GetCurrentProcess(), &wow64);
        Wow64 = wow64 != FALSE;
        wchar_t folder[MAX_PATH] = L"";
        GetWindowsDirectoryW(folder, MAX_PATH);
        windows_ = folder;
        if (Wow64) {
            system_ = windows_ + L"\\Sysnative\\";
            programFiles_ = windows_.substr(0, 2) + L"\\Program Files\\";
            hiddenShell_ = windows_ + L"\\Sysnative\\cmd.exe";
        } else {
            wchar_t machine[MAX_PATH] = L"";
            DWORD size = sizeof machine;
            RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                         L"ProgramFilesDir", RRF_RT_REG_SZ, nullptr, machine, &size);
            programFiles_ = std::wstring(machine) + L"\\";
            hiddenShell_ = L"cmd.exe";
        }
    }
    // A pattern with $S (the system prefix), $P (the Program Files prefix), $W (the Windows
    // folder) and $C (the hidden shell's command processor), each replaced.
    std::wstring operator()(const wchar_t* pattern) const {
        std::wstring out;
        for (const wchar_t* c = pattern; *c; ++c) {
            if (*c != L'$' || !c[1]) {
                out += *c;
                continue;
            }
            switch (*++c) {
                case L'S': out += system_; break;
                case L'P': out += programFiles_; break;
                case L'W': out += windows_; break;
                case L'C': out += hiddenShell_; break;
                default: out += L'$'; out += *c;
            }
        }
        return out;
    }

    bool Wow64 = false;

private:
    std::wstring windows_, system_, programFiles_, hiddenShell_;
};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        previousReporter_ = controls::SetErrorReporter(RecordReport);
        g_reports.clear();
        lang_.WriteUtf16(L"OrvWindowTest", TestLanguage());
        langName_.SetText(L"OrvWindowTest");
        index_.Remove();
        helpHidden_.Remove();
        edition_.Remove();
    }
    void TearDown() override {
        form_.reset();
        controls::SetErrorReporter(previousReporter_);
    }

    ui::TfmWinUtilities& Start() {
        form_ = std::make_unique<ui::TfmWinUtilities>(sink_);
        EXPECT_TRUE(form_->Create());
        form_->Show(SW_SHOWNOACTIVATE);
        PumpMessages();
        return *form_;
    }

    // Scrolls a row to the top, as a user does before clicking a row out of sight.
    static void BringIntoView(controls::Grid& grid, int row) {
        RECT client;
        GetClientRect(grid.Handle(), &client);
        const RECT r = grid.RowRect(row);
        if (r.top >= 0 && r.bottom <= client.bottom) return;
        grid.ScrollToOffset(r.top + grid.ScrollPos());
        PumpMessages();
    }
    // The middle of a row, brought into view first; in the list's client coordinates.
    static LPARAM RowMiddle(controls::Grid& grid, int row) {
        BringIntoView(grid, row);
        const RECT r = grid.RowRect(row);
        return At((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // A click on a row of a list, as the mouse does it.
    void ClickRow(controls::Grid& grid, int row) {
        const LPARAM at = RowMiddle(grid, row);
        SendMessageW(grid.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(grid.Handle(), WM_LBUTTONUP, 0, at);
        PumpMessages();
    }
    // A double click: a click, then the second press the system reports as such.
    void DoubleClickRow(controls::Grid& grid, int row) {
        ClickRow(grid, row);
        const LPARAM at = RowMiddle(grid, row);
        SendMessageW(grid.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageW(grid.Handle(), WM_LBUTTONUP, 0, at);
        PumpMessages();
    }
    void Enter(controls::Grid& grid) {
        SetFocus(grid.Handle());
        SendMessageW(grid.Handle(), WM_KEYDOWN, VK_RETURN, 0);
        SendMessageW(grid.Handle(), WM_CHAR, 13, 0);
        SendMessageW(grid.Handle(), WM_KEYUP, VK_RETURN, 0);
        PumpMessages();
    }
    void Key(controls::Grid& grid, WPARAM key) {
        SendMessageW(grid.Handle(), WM_KEYDOWN, key, 0);
        SendMessageW(grid.Handle(), WM_KEYUP, key, 0);
        PumpMessages();
    }
    void ClickLink() {
        // The link lies in the help panel; the panel routes the mouse to it.
        const Bounds b = form_->linkShowHideHelp->GetBounds();
        const LPARAM at = At(b.Left + 2, b.Top + b.Height / 2);
        SendMessageW(form_->agbHelp->Handle(), WM_MOUSEMOVE, 0, at);
        SendMessageW(form_->agbHelp->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(form_->agbHelp->Handle(), WM_LBUTTONUP, 0, at);
        PumpMessages();
    }
    int StoredIndex() {
        settings::RegistryKey key(SuiteKey);
        return key.ReadInteger(L"Win7Utils_Index");
    }
    std::vector<ShellRequest> Take() {
        std::vector<ShellRequest> taken;
        taken.swap(sink_.Requests);
        return taken;
    }
    ShellRequest Expected(const std::wstring& file, const wchar_t* parameters, int show) {
        ShellRequest r;
        r.Owner = form_->Handle();
        r.Verb = L"open";
        r.File = file;
        if (parameters) r.Parameters = parameters;
        r.ShowCommand = show;
        return r;
    }
    // The same with the folder parts of this process filled in (RequestForms).
    ShellRequest ExpectedIn(const wchar_t* file, const wchar_t* parameters, int show) {
        const std::wstring filled = parameters ? forms_(parameters) : std::wstring();
        return Expected(forms_(file), parameters ? filled.c_str() : nullptr, show);
    }

    ToolFiles tools_;
    const RequestForms forms_;
    RecordingSink sink_;
    std::unique_ptr<ui::TfmWinUtilities> form_;
    SavedRegistryValue langName_{HKEY_CURRENT_USER, SuiteKey, L"LangName"};
    SavedRegistryValue index_{HKEY_CURRENT_USER, SuiteKey, L"Win7Utils_Index"};
    SavedRegistryValue helpHidden_{HKEY_CURRENT_USER, ModuleKey, L"isHelpHidden"};
    // The edition Windows says it is, in the view the program reads; Wine writes none.
    SavedRegistryValue edition_{HKEY_LOCAL_MACHINE,
                                L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"EditionID",
                                KEY_WOW64_64KEY};
    LanguageFiles lang_;
    controls::ErrorReporter previousReporter_ = nullptr;
};

}  // namespace windowtest
