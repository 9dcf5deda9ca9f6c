// Small helpers shared by the Windows tests: they touch the real registry and real files, and
// put back what they found.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Remembers one registry value (or its absence) and restores it on destruction.
class SavedRegistryValue {
public:
    SavedRegistryValue(HKEY root, std::wstring subkey, std::wstring name);
    ~SavedRegistryValue();
    SavedRegistryValue(const SavedRegistryValue&) = delete;
    SavedRegistryValue& operator=(const SavedRegistryValue&) = delete;

    void SetRaw(DWORD type, const void* data, DWORD size) const;
    void SetText(const std::wstring& text, DWORD type = REG_SZ) const;  // with terminating null
    void SetDword(DWORD value) const;
    void Remove() const;

private:
    HKEY root_;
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

// Polls until the file exists or the time is up.
bool WaitForFile(const std::wstring& path, DWORD timeoutMs);

// Reads a whole file's bytes; empty when it cannot be opened.
std::string ReadBytesFile(const std::wstring& path);

}  // namespace testsupport
