// The stored settings under HKEY_CURRENT_USER. Errors are AppErrors whose text is what the
// general error report shows. Nothing here deletes a key or a value.
#pragma once

#include "common/error.h"
#include "common/unique_handle.h"

#include <windows.h>

#include <optional>
#include <string>

namespace settings {

class RegistryError : public AppError {
public:
    using AppError::AppError;
};

class RegistryKey {
public:
    // Opens HKCU\subkey with all access, creating it when absent. When that fails the key stays
    // closed: reads find nothing and writes raise.
    explicit RegistryKey(const std::wstring& subkey);

    bool IsOpen() const { return static_cast<bool>(key_); }
    bool ValueExists(const std::wstring& name) const;

    // REG_SZ or REG_EXPAND_SZ (not expanded), up to the first null; empty when absent or when
    // the value holds no data. Data of any other type raises.
    std::wstring ReadString(const std::wstring& name) const;
    // REG_DWORD only; any other type, or an absent value, raises.
    int ReadInteger(const std::wstring& name) const;
    bool ReadBool(const std::wstring& name) const { return ReadInteger(name) != 0; }
    // A REG_DWORD value; none when the value is absent, of another type or cannot be read.
    std::optional<int> FindInteger(const std::wstring& name) const;
    void WriteInteger(const std::wstring& name, int value) const;
    void WriteBool(const std::wstring& name, bool value) const {
        WriteInteger(name, value ? 1 : 0);
    }

private:
    win::UniqueKey key_;
};

}  // namespace settings
