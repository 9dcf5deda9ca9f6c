#include "settings/registry.h"

#include "common/registry_value.h"
#include "common/system_message.h"

namespace settings {

namespace {

std::wstring Quoted(const std::wstring& name) {
    return L"'" + name + L"'";
}

[[noreturn]] void RaiseFailure(const wchar_t* what, const std::wstring& name, LONG code) {
    throw RegistryError(std::wstring(what) + Quoted(name) + L": " +
                        win::SystemMessage(static_cast<DWORD>(code)));
}

// A REG_DWORD's number; none for data of any other type or length.
std::optional<int> NumberOf(const win::RegistryValue& value) {
    if (value.Type != REG_DWORD || value.Data.size() != sizeof(DWORD)) return std::nullopt;
    DWORD number = 0;
    for (size_t i = 0; i < sizeof number; ++i) number |= DWORD(value.Data[i]) << (8 * i);
    return static_cast<int>(number);
}

}  // namespace

RegistryKey::RegistryKey(const std::wstring& subkey) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, key_.Put(), nullptr) != ERROR_SUCCESS)
        key_.Reset();
}

bool RegistryKey::ValueExists(const std::wstring& name) const {
    return key_ && RegQueryValueExW(key_.Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
                       ERROR_SUCCESS;
}

std::wstring RegistryKey::ReadString(const std::wstring& name) const {
    if (!key_) return std::wstring();
    LONG error = 0;
    const auto value = win::QueryValue(key_.Get(), name.c_str(), &error);
    if (error) RaiseFailure(L"Failed to get data for ", name, error);
    // A value that holds no data reads as the empty text whatever its type, as the suite's
    // other modules read it; only data of another type than text is an error.
    if (!value || value->Data.empty()) return std::wstring();
    if (!value->IsText()) throw RegistryError(L"Invalid data type for " + Quoted(name));
    return value->Text();
}

int RegistryKey::ReadInteger(const std::wstring& name) const {
    if (!key_) RaiseFailure(L"Failed to get data for ", name, ERROR_INVALID_HANDLE);
    LONG error = 0;
    const auto value = win::QueryValue(key_.Get(), name.c_str(), &error);
    if (error) RaiseFailure(L"Failed to get data for ", name, error);
    if (!value) RaiseFailure(L"Failed to get data for ", name, ERROR_FILE_NOT_FOUND);
    const std::optional<int> number = NumberOf(*value);
    if (!number) throw RegistryError(L"Invalid data type for " + Quoted(name));
    return *number;
}

std::optional<int> RegistryKey::FindInteger(const std::wstring& name) const {
    if (!key_) return std::nullopt;
    LONG error = 0;
    const auto value = win::QueryValue(key_.Get(), name.c_str(), &error);
    if (error || !value) return std::nullopt;
    return NumberOf(*value);
}

void RegistryKey::WriteInteger(const std::wstring& name, int value) const {
    const DWORD number = static_cast<DWORD>(value);
    const LONG rc = key_ ? RegSetValueExW(key_.Get(), name.c_str(), 0, REG_DWORD,
                                          reinterpret_cast<const BYTE*>(&number), sizeof number)
                         : ERROR_INVALID_HANDLE;
    if (rc != ERROR_SUCCESS) RaiseFailure(L"Failed to set data for ", name, rc);
}

}  // namespace settings
