#include "common/registry_value.h"

namespace win {

std::wstring RegistryValue::Text() const {
    const size_t units = Data.size() / sizeof(wchar_t);
    std::wstring text(units, L'\0');
    for (size_t i = 0; i < units; ++i)
        text[i] = static_cast<wchar_t>(Data[2 * i] | (Data[2 * i + 1] << 8));
    const size_t end = text.find(L'\0');
    if (end != std::wstring::npos) text.resize(end);
    return text;
}

std::optional<RegistryValue> QueryValue(HKEY key, const wchar_t* name, LONG* error) {
    *error = ERROR_SUCCESS;
    RegistryValue value;
    // The size can grow between the two calls if another process writes the value.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(value.Data.size());
        LONG rc = RegQueryValueExW(key, name, nullptr, &value.Type,
                                   value.Data.empty() ? nullptr : value.Data.data(), &size);
        if (rc == ERROR_FILE_NOT_FOUND) return std::nullopt;
        if (rc == ERROR_SUCCESS && (!value.Data.empty() || size == 0)) {
            value.Data.resize(size);
            return value;
        }
        if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA) {
            *error = rc;
            return std::nullopt;
        }
        value.Data.resize(size);
    }
    *error = ERROR_MORE_DATA;
    return std::nullopt;
}

std::wstring ReadTextOrEmpty(HKEY root, const wchar_t* subkey, const wchar_t* name,
                             REGSAM view) {
    UniqueKey key;
    if (RegOpenKeyExW(root, subkey, 0, KEY_QUERY_VALUE | view, key.Put()) != ERROR_SUCCESS)
        return std::wstring();
    LONG error = 0;
    const auto value = QueryValue(key.Get(), name, &error);
    return value && value->IsText() ? value->Text() : std::wstring();
}

}  // namespace win
