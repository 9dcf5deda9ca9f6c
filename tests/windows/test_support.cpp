#include "test_support.h"

#include "controls/high_contrast.h"
#include "settings/module_path.h"

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

BITMAPINFOHEADER TopDown32(int width, int height) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    return header;
}

HBITMAP CreateDib(int width, int height, DWORD** bits) {
    BITMAPINFO info{};
    info.bmiHeader = TopDown32(width, height);
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(bits), nullptr,
                            0);
}

SIZE ClientSize(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

win::UniqueKey OpenOrCreate(HKEY root, const std::wstring& subkey, REGSAM view = 0) {
    win::UniqueKey key;
    if (RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr,
                        key.Put(),
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot open test registry key");
    return key;
}

const wchar_t* const HostClass = L"OrvTestHost";
const DWORD HostStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
const DWORD HostExStyle = WS_EX_CONTROLPARENT;

SIZE OuterSize(int clientWidth, int clientHeight) {
    RECT outer = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, HostStyle, FALSE, HostExStyle);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// Deletes the folder's files and then the folder, which stays when a subfolder is left in it.
void DeleteFolder(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((path + found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

}  // namespace

SavedRegistryValue::SavedRegistryValue(HKEY root, std::wstring subkey, std::wstring name,
                                       REGSAM view)
    : root_(root), view_(view), subkey_(std::move(subkey)), name_(std::move(name)) {
    const win::UniqueKey key = OpenOrCreate(root_, subkey_, view_);
    DWORD size = 0;
    if (RegQueryValueExW(key.Get(), name_.c_str(), nullptr, &type_, nullptr, &size) ==
        ERROR_SUCCESS) {
        data_.resize(size);
        existed_ = RegQueryValueExW(key.Get(), name_.c_str(), nullptr, &type_,
                                    data_.empty() ? nullptr : data_.data(), &size) == ERROR_SUCCESS;
        data_.resize(size);
    }
}

SavedRegistryValue::~SavedRegistryValue() {
    if (existed_)
        SetRaw(type_, data_.data(), static_cast<DWORD>(data_.size()));
    else
        Remove();
}

void SavedRegistryValue::SetRaw(DWORD type, const void* data, DWORD size) const {
    RegSetValueExW(OpenOrCreate(root_, subkey_, view_).Get(), name_.c_str(), 0, type,
                   static_cast<const BYTE*>(data), size);
}

void SavedRegistryValue::SetText(const std::wstring& text, DWORD type) const {
    SetRaw(type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void SavedRegistryValue::SetDword(DWORD value) const {
    SetRaw(REG_DWORD, &value, sizeof value);
}

void SavedRegistryValue::Remove() const {
    RegDeleteValueW(OpenOrCreate(root_, subkey_, view_).Get(), name_.c_str());
}

bool SavedRegistryValue::Exists() const {
    return RegQueryValueExW(OpenOrCreate(root_, subkey_, view_).Get(), name_.c_str(), nullptr, nullptr,
                            nullptr, nullptr) == ERROR_SUCCESS;
}

void WriteBytesFile(const std::wstring& path, const std::string& bytes) {
    const win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw std::runtime_error("cannot write test file");
    DWORD written = 0;
    WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void WriteUtf16File(const std::wstring& path, const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    WriteBytesFile(path, bytes);
}

std::string ReadBytesFile(const std::wstring& path) {
    const win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string bytes;
    if (!file) return bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    return bytes;
}

std::wstring ExeFolder() {
    return settings::ModuleFolder(nullptr);
}

TempFolder::TempFolder() {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    wchar_t name[MAX_PATH + 1];
    GetTempFileNameW(temp, L"orv", 0, name);  // creates a file with a unique name
    DeleteFileW(name);
    CreateDirectoryW(name, nullptr);
    path_ = std::wstring(name) + L"\\";
}

TempFolder::~TempFolder() {
    DeleteFolder(path_);
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= timeoutMs) return condition();
        Sleep(50);
    }
    return true;
}

std::string WaitForFileBytes(const std::wstring& path, const std::string& expected,
                             DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    std::string bytes = ReadBytesFile(path);
    while (bytes != expected && GetTickCount() - start < timeoutMs) {
        Sleep(50);
        bytes = ReadBytesFile(path);
    }
    return bytes;
}

Process::Process(const std::wstring& exe, const std::wstring& arguments)
    : Process(exe, arguments, std::wstring()) {}

Process::Process(const std::wstring& exe, const std::wstring& arguments,
                 const std::wstring& currentFolder) {
    std::wstring command = L"\"" + exe + L"\"";
    if (!arguments.empty()) command += L" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                        currentFolder.empty() ? nullptr : currentFolder.c_str(), &si, &pi))
        return;
    CloseHandle(pi.hThread);
    handle_.Reset(pi.hProcess);
    id_ = pi.dwProcessId;
}

bool Process::Running() const {
    return handle_ && WaitForSingleObject(handle_.Get(), 0) == WAIT_TIMEOUT;
}

long Process::WaitForExit(DWORD timeoutMs) const {
    if (!handle_ || WaitForSingleObject(handle_.Get(), timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(handle_.Get(), &code);
    return static_cast<long>(code);
}

void Process::Terminate() const {
    if (Running()) TerminateProcess(handle_.Get(), 1);
}

namespace {

struct WindowSearch {
    const wchar_t* className;
    DWORD processId;
    std::vector<HWND> found;
};

// A named function, not a lambda: the 32-bit callback must be __stdcall.
BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<WindowSearch*>(param);
    wchar_t name[64];
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (GetClassNameW(hwnd, name, 64) && lstrcmpW(name, s->className) == 0 &&
        (s->processId == 0 || owner == s->processId))
        s->found.push_back(hwnd);
    return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(const wchar_t* className, DWORD processId) {
    WindowSearch search{className, processId, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindow(const wchar_t* className, DWORD processId, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        for (HWND hwnd : TopLevelWindows(className, processId))
            if (IsWindowVisible(hwnd)) return hwnd;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

std::wstring WindowText(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

std::string Bmp32Headers(int width, int height) {
    const BITMAPINFOHEADER header = TopDown32(width, height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + DWORD(width) * height * 4;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    return bytes;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

WindowPixels::WindowPixels(SIZE size)
    : width_(size.cx),
      height_(size.cy),
      bitmap_(CreateDib(size.cx, size.cy, &bits_)),
      selected_(dc_.Get(), bitmap_.Get()) {}

WindowPixels::WindowPixels(HWND window, Source source) : WindowPixels(ClientSize(window)) {
    if (source == Printed) {
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(Dc()), PRF_CLIENT);
    } else {
        if (source == OnScreen)
            RedrawWindow(window, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        HDC screen = GetDC(window);
        BitBlt(Dc(), 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
        ReleaseDC(window, screen);
    }
    // The bits are read directly, so nothing may still be queued for them.
    GdiFlush();
}

COLORREF WindowPixels::At(int x, int y) const {
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    const DWORD p = bits_[size_t(y) * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool WindowPixels::Any(RECT area, const std::function<bool(COLORREF)>& match) const {
    for (int y = area.top < 0 ? 0 : area.top; y < area.bottom && y < height_; ++y)
        for (int x = area.left < 0 ? 0 : area.left; x < area.right && x < width_; ++x)
            if (match(At(x, y))) return true;
    return false;
}

bool WindowPixels::AnyOf(const RECT& area, COLORREF color) const {
    return Any(area, [color](COLORREF c) { return c == color; });
}

bool WindowPixels::AnyBut(const RECT& area, COLORREF color) const {
    return Any(area, [color](COLORREF c) { return c != color; });
}

int WindowPixels::Differing(const WindowPixels& other) const {
    int count = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) count += At(x, y) != other.At(x, y);
    return count;
}

bool WindowPixels::SaveBmp(const std::wstring& path) const {
    if (!bits_) return false;
    const std::string headers = Bmp32Headers(width_, height_);
    const win::UniqueFile out(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return false;
    auto put = [&out](const void* data, DWORD count) {
        DWORD written = 0;
        return WriteFile(out.Get(), data, count, &written, nullptr) && written == count;
    };
    return put(headers.data(), static_cast<DWORD>(headers.size())) &&
           put(bits_, DWORD(width_) * height_ * 4);
}

bool Answers(HWND window, UINT timeoutMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &result) != 0;
}

std::wstring AnswerMessageBox(DWORD processId, DWORD timeoutMs) {
    HWND box = WaitForWindow(L"#32770", processId, timeoutMs);
    if (!box) return L"(no message box)";
    const std::wstring text = WindowText(GetDlgItem(box, 0xFFFF));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return text;
}

std::vector<HWND> ChildWindows(HWND parent, const wchar_t* className) {
    std::vector<HWND> found;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64];
        if (GetClassNameW(child, name, 64) && lstrcmpW(name, className) == 0)
            found.push_back(child);
    }
    return found;
}

ProgramFolder::ProgramFolder() {
    CreateDirectoryW(LangFolder().c_str(), nullptr);
    for (const wchar_t* file : {L"DozavevEderidizo.exe", L"Brenfold.dll", L"Pellatine.dll",
                                L"Lang\\English.lng", L"Lang\\Russian.lng"})
        if (!CopyFileW((ExeFolder() + file).c_str(), (Path() + file).c_str(), FALSE))
            throw std::runtime_error("cannot lay out the program's folder");
}

ProgramFolder::~ProgramFolder() {
    DeleteFolder(LangFolder());  // the rest goes with folder_
}

LanguageFiles::LanguageFiles(const std::wstring& programFolder)
    : folder_(programFolder + L"Lang\\") {
    CreateDirectoryW(folder_.c_str(), nullptr);
}

LanguageFiles::~LanguageFiles() {
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
    RemoveDirectoryW(folder_.c_str());
}

std::wstring LanguageFiles::WriteUtf16(const std::wstring& base, const std::wstring& text) {
    files_.push_back(folder_ + base + L".lng");
    WriteUtf16File(files_.back(), text);
    return files_.back();
}

std::wstring LanguageFiles::WriteBytes(const std::wstring& base, const std::string& bytes) {
    files_.push_back(folder_ + base + L".lng");
    WriteBytesFile(files_.back(), bytes);
    return files_.back();
}

TestHost::TestHost(int width, int height, Showing showing, COLORREF color) : ControlHost(nullptr) {
    RegisterWindowClass(HostClass, 0, LoadCursor(nullptr, IDC_ARROW), nullptr);
    const SIZE outer = OuterSize(width, height);
    CreateWindowOf(HostClass, HostExStyle, HostStyle, L"Test", 10, 10, outer.cx, outer.cy, nullptr);
    SetBackgroundColor(color);
    if (showing == ShowNow) Show();
}

void TestHost::Show() {
    ShowWindow(Handle(), SW_SHOWNORMAL);
    UpdateWindow(Handle());
}

void TestHost::ResizeClient(int width, int height) {
    const SIZE outer = OuterSize(width, height);
    SetWindowPos(Handle(), nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HighContrastSwitch::~HighContrastSwitch() {
    controls::SetHighContrastForTesting(std::nullopt);
}

void HighContrastSwitch::Set(bool on) const {
    controls::SetHighContrastForTesting(on);
    SendMessageW(window_, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    PumpMessages();
}

void EndProgram(const Process& program) {
    if (!program.Running()) return;
    for (HWND w : TopLevelWindows(L"#32770", program.Id())) PostMessageW(w, WM_COMMAND, IDOK, 0);
    for (HWND w : TopLevelWindows(L"TfmWinUtilities", program.Id()))
        PostMessageW(w, WM_CLOSE, 0, 0);
    if (program.WaitForExit(5000) < 0) program.Terminate();
    program.WaitForExit(5000);
}

}  // namespace testsupport
