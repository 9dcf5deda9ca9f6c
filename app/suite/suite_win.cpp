#include "suite/suite.h"

#include "Brenfold.h"

namespace suite {

std::wstring EditionName() {
    unsigned char shortString[256] = {};
    GetOVName(shortString);
    const int length = shortString[0];
    if (length == 0) return std::wstring();
    const char* bytes = reinterpret_cast<const char*>(shortString + 1);
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes, length, nullptr, 0);
    std::wstring name(units > 0 ? units : 0, L'\0');
    if (units > 0) MultiByteToWideChar(CP_ACP, 0, bytes, length, &name[0], units);
    return name;
}

std::wstring LangText(const std::wstring& section, const std::wstring& key) {
    const wchar_t* text = LangStr(section.c_str(), key.c_str());
    return text ? std::wstring(text) : std::wstring();
}

int WindowsGeneration() {
    return GetWindowsVersion();
}

bool IsWow64() {
    return IsWOW64() != 0;
}

}  // namespace suite
