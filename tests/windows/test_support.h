// Small helpers shared by the Windows tests: they touch the real registry and real files, and
// put back what they found; they pump messages and read what windows paint.
#pragma once

#include "common/unique_handle.h"
#include "controls/control.h"
#include "controls/gdi.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Remembers one registry value (or its absence) and restores it on destruction.
class SavedRegistryValue {
public:
    // view: 0, or the registry view to use (KEY_WOW64_64KEY, KEY_WOW64_32KEY).
    SavedRegistryValue(HKEY root, std::wstring subkey, std::wstring name, REGSAM view = 0);
    ~SavedRegistryValue();
    SavedRegistryValue(const SavedRegistryValue&) = delete;
    SavedRegistryValue& operator=(const SavedRegistryValue&) = delete;

    void SetRaw(DWORD type, const void* data, DWORD size) const;
    void SetText(const std::wstring& text, DWORD type = REG_SZ) const;  // with terminating null
    void SetDword(DWORD value) const;
    void Remove() const;
    bool Exists() const;

private:
    HKEY root_;
    REGSAM view_;
    std::wstring subkey_, name_;
    bool existed_ = false;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> data_;
};

// Writes text as UTF-16LE with a byte-order mark.
void WriteUtf16File(const std::wstring& path, const std::wstring& text);
void WriteBytesFile(const std::wstring& path, const std::string& bytes);

// Folder of the running test binary, with its trailing backslash.
std::wstring ExeFolder();

// A fresh, empty folder under %TEMP%, removed with its files on destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::wstring& Path() const { return path_; }  // with trailing backslash

private:
    std::wstring path_;
};

bool FileExists(const std::wstring& path);

// Polls the condition until it holds or the time is up; returns its last value.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// Polls until the file holds the expected bytes or the time is up; returns what it last held.
// The writer may have created the file without having written to it yet.
std::string WaitForFileBytes(const std::wstring& path, const std::string& expected,
                             DWORD timeoutMs);

// Reads a whole file's bytes; empty when it cannot be opened.
std::string ReadBytesFile(const std::wstring& path);

// A started process; the handle is closed with the object.
class Process {
public:
    Process() = default;
    Process(const std::wstring& exe, const std::wstring& arguments);
    // Started with that current folder instead of ours.
    Process(const std::wstring& exe, const std::wstring& arguments,
            const std::wstring& currentFolder);

    bool Started() const { return static_cast<bool>(handle_); }
    DWORD Id() const { return id_; }
    bool Running() const;
    // The exit code, or -1 when the process did not end in time.
    long WaitForExit(DWORD timeoutMs) const;
    void Terminate() const;

private:
    win::UniqueKernelHandle handle_;
    DWORD id_ = 0;
};

// Top-level windows of a class (any process when processId is 0).
std::vector<HWND> TopLevelWindows(const wchar_t* className, DWORD processId = 0);
// The first visible one, waiting for it up to the timeout; null when none came.
HWND WaitForWindow(const wchar_t* className, DWORD processId, DWORD timeoutMs);
std::wstring WindowText(HWND window);

// Handles every message waiting in this thread's queue, then returns.
void PumpMessages();

// Whether each of the three channels differs by no more than the tolerance.
bool Near(COLORREF a, COLORREF b, int tolerance = 8);

// The file and info headers of a 32-bit top-down BMP file of that size; the pixels follow them.
std::string Bmp32Headers(int width, int height);

// A 32-bit top-down picture in memory, read back as COLORREFs.
class WindowPixels {
public:
    enum Source {
        Printed,   // what the window paints into a DC of its own (WM_PRINTCLIENT)
        OnScreen,  // its client area as the screen shows it after a full repaint, children included
        AsShown,   // its client area as the screen shows it now, nothing repainted for the reading
    };

    // Blank; paint into Dc().
    explicit WindowPixels(SIZE size);
    // The window's client area.
    WindowPixels(HWND window, Source source);
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    HDC Dc() const { return dc_.Get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // CLR_INVALID outside the picture.
    COLORREF At(int x, int y) const;

    // Whether any pixel of the area (clipped to the picture) matches.
    bool Any(RECT area, const std::function<bool(COLORREF)>& match) const;
    bool AnyOf(const RECT& area, COLORREF color) const;
    bool AnyBut(const RECT& area, COLORREF color) const;
    // How many of this picture's pixels differ from the other's at the same place.
    int Differing(const WindowPixels& other) const;

    // Writes a 32-bit top-down BMP file; false when it could not be written whole.
    bool SaveBmp(const std::wstring& path) const;

private:
    int width_, height_;
    DWORD* bits_ = nullptr;
    controls::MemoryDc dc_;
    controls::Bitmap bitmap_;
    controls::SelectIn selected_;
};

// Whether the window's thread handles a message within the time.
bool Answers(HWND window, UINT timeoutMs = 5000);

// The visible message box of a process, waited for up to the timeout: its text, and then it is
// closed with OK. "(no message box)" when none came.
std::wstring AnswerMessageBox(DWORD processId, DWORD timeoutMs);

// Child windows of a class, in z-order.
std::vector<HWND> ChildWindows(HWND parent, const wchar_t* className);

// The real program copied into a fresh folder of its own with Brenfold.dll, Pellatine.dll and
// the shipped language files, as a user would lay it out; removed with the object.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::wstring& Path() const { return folder_.Path(); }  // with trailing backslash
    std::wstring Exe() const { return Path() + L"DozavevEderidizo.exe"; }
    std::wstring LangFolder() const { return Path() + L"Lang\\"; }

private:
    TempFolder folder_;
};

// Language files written into a program folder's Lang folder (by default the one beside the test
// binary, where the program's code looks) and deleted with the object; the folder too when that
// leaves it empty, so the shipped files beside the binary stay.
class LanguageFiles {
public:
    explicit LanguageFiles(const std::wstring& programFolder = ExeFolder());
    ~LanguageFiles();
    LanguageFiles(const LanguageFiles&) = delete;
    LanguageFiles& operator=(const LanguageFiles&) = delete;

    const std::wstring& Folder() const { return folder_; }  // with trailing backslash
    // Writes Lang\<base>.lng and returns its path.
    std::wstring WriteUtf16(const std::wstring& base, const std::wstring& text);
    std::wstring WriteBytes(const std::wstring& base, const std::string& bytes);

private:
    std::wstring folder_;
    std::vector<std::wstring> files_;
};

// A top-level window holding controls, as the main window does, with that client size.
class TestHost : public controls::ControlHost {
public:
    static constexpr COLORREF Background = 0x00F9F9F9;  // the main window's
    // ShowLater: for tests that act before the first showing; they call Show() themselves.
    enum Showing { ShowNow, ShowLater };

    TestHost(int width, int height, Showing showing = ShowNow, COLORREF color = Background);

    void Show();
    void ResizeClient(int width, int height);
};

// Switches the kit's high-contrast answer and tells a top-level window, as Windows does when the
// user switches the setting; the system's own answer is back with the object's end.
class HighContrastSwitch {
public:
    explicit HighContrastSwitch(HWND window) : window_(window) {}
    ~HighContrastSwitch();
    HighContrastSwitch(const HighContrastSwitch&) = delete;
    HighContrastSwitch& operator=(const HighContrastSwitch&) = delete;

    void Set(bool on) const;

private:
    HWND window_;
};

// Ends a copy of the program whatever it shows: OK on its message boxes, close on its window,
// and terminated when it does not end in time.
void EndProgram(const Process& program);

}  // namespace testsupport
