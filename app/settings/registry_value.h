// Reading one registry value whole, whatever its type, for the callers to judge.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace settings {

struct RegistryValue {
    DWORD Type = REG_NONE;
    std::vector<BYTE> Data;

    bool IsText() const { return Type == REG_SZ || Type == REG_EXPAND_SZ; }
    // The text up to the first null; safe for data stored without a terminating null or with
    // an odd number of bytes.
    std::wstring Text() const;
};

// A key opened for reading, closed with the object; null when it could not be opened.
class ReadKey {
public:
    ReadKey(HKEY root, const wchar_t* subkey) {
        if (RegOpenKeyExW(root, subkey, 0, KEY_QUERY_VALUE, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~ReadKey() {
        if (key_) RegCloseKey(key_);
    }
    ReadKey(const ReadKey&) = delete;
    ReadKey& operator=(const ReadKey&) = delete;
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// A text value of a key, as stored; empty when the key or value is missing or is no text.
std::wstring ReadTextOrEmpty(HKEY root, const wchar_t* subkey, const wchar_t* name);

// The value, or nothing when it is absent. Any other failure is returned in *error (0 when the
// read succeeded or the value is absent).
std::optional<RegistryValue> QueryValue(HKEY key, const wchar_t* name, LONG* error);

}  // namespace settings
