// A language file's bytes, however broken, through decoding and the one-read lookup table.
#include "settings/ini_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The ANSI code page as Latin-1: every byte a character, as the tests' converter does.
    const std::wstring text = settings::DecodeIniBytes(
        bytes, [](std::string_view ansi) { return std::wstring(ansi.begin(), ansi.end()); });
    const settings::IniText ini(text);
    // Every key the program reads, and a few that are not there.
    for (const wchar_t* section : {L"Windows Utils", L"Windows Utils Tips", L"Other", L"", L"["}) {
        for (int n = -1; n <= 80; ++n) {
            const std::wstring value = ini.Read(section, std::to_wstring(n));
            if (value.size() > settings::MaxValueLength) std::abort();
            if (value.find(L'\0') != std::wstring::npos) std::abort();
        }
        for (const wchar_t* key : {L"Windows Utils", L"Close", L"Hide", L"Help", L"", L"="})
            if (ini.Read(section, key).size() > settings::MaxValueLength) std::abort();
    }
    return 0;
}
