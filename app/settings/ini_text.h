// A language file's text read once and looked up many times, as the Windows profile reader
// reads it: sections and keys match without regard to case, blanks around keys and values do
// not count, a value in matching quotes loses them, the first of two equal sections or keys wins.
// Pure C++; the Win32 side decodes the file's bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace settings {

// The longest value a lookup gives: the profile reader's buffer of 2048 characters.
constexpr std::size_t MaxValueLength = 2047;

class IniText {
public:
    IniText() = default;
    explicit IniText(std::wstring text);

    // The value, cut to MaxValueLength, or the empty text when the section or key is missing.
    std::wstring Read(std::wstring_view section, std::wstring_view key) const;

private:
    std::wstring text_;
    // Lower-cased "section\nkey" to the value's place in text_.
    std::unordered_map<std::wstring, std::pair<std::size_t, std::size_t>> values_;
};

// The text of a file's bytes: UTF-16 with its byte-order mark (either order), UTF-8 with its
// mark, else the ANSI code page through the given converter.
template <typename AnsiToText>
std::wstring DecodeIniBytes(const std::string& bytes, AnsiToText ansiToText);

}  // namespace settings

#include "settings/ini_text_decode.inl"
