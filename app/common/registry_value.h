// Reading one registry value whole, whatever its type, for the callers to judge.
#pragma once

#include "common/unique_handle.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace win {

struct RegistryValue {
    DWORD Type = REG_NONE;
    std::vector<BYTE> Data;

    bool IsText() const { return Type == REG_SZ || Type == REG_EXPAND_SZ; }
    // The text up to the first null; safe for data stored without a terminating null or with
    // an odd number of bytes.
    std::wstring Text() const;
};

// A text value of a key, as stored; empty when the key or value is missing or is no text. view
// may name the registry's 64-bit or 32-bit view (KEY_WOW64_64KEY, KEY_WOW64_32KEY).
std::wstring ReadTextOrEmpty(HKEY root, const wchar_t* subkey, const wchar_t* name,
                             REGSAM view = 0);

// The value, or nothing when it is absent. Any other failure is returned in *error (0 when the
// read succeeded or the value is absent).
std::optional<RegistryValue> QueryValue(HKEY key, const wchar_t* name, LONG* error);

}  // namespace win
