// A language file's text read once and looked up many times, as the Windows profile reader
// reads it: sections and keys match without regard to case, blanks around keys and values do
// not count, a value in matching quotes loses them, the first of two equal sections or keys wins.
// Pure C++; the Win32 side decodes the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The longest value a lookup gives: the profile reader's buffer of 2048 characters.
constexpr std::size_t MaxValueLength = 2047;

class IniText {
public:
    IniText() = default;
    explicit IniText(std::wstring text);
    // A text its owner keeps for as long as this or a copy of it lives.
    IniText(std::wstring_view text, std::shared_ptr<const void> owner);

    // The value, cut to MaxValueLength, or the empty text when the section or key is missing.
    // The first lookup indexes the text, so a text that is never looked up costs no index; not
    // for lookups from two threads at once.
    std::wstring Read(std::wstring_view section, std::wstring_view key) const;

    // A 64-bit hash of the whole text: a reader that has taken its texts from a text with the
    // same fingerprint need not take them again.
    std::uint64_t Fingerprint() const { return fingerprint_; }

private:
    // Places in text_: a section's name, a key and its value. A refill reads a whole file, so the
    // index is one block rather than a node and a string per key.
    struct Entry {
        std::uint32_t SectionAt, SectionLength, KeyAt, KeyLength, ValueAt, ValueLength;
    };
    std::wstring_view At(std::uint32_t at, std::uint32_t length) const {
        return text_.substr(at, length);
    }
    static std::uint64_t FingerprintOf(std::wstring_view text);
    void Index() const;

    std::shared_ptr<const void> owner_;
    std::wstring_view text_;
    std::uint64_t fingerprint_ = FingerprintOf({});
    mutable bool indexed_ = false;
    // By section and key without regard to case, then file order.
    mutable std::vector<Entry> entries_;
};

// The text of a file's bytes: UTF-16 with its byte-order mark (either order), UTF-8 with its
// mark, else the ANSI code page through the given converter (given a std::string_view).
template <typename AnsiToText>
std::wstring DecodeIniBytes(std::string_view bytes, AnsiToText ansiToText);

}  // namespace settings

#include "settings/ini_text_decode.inl"
