// Text widths in one font, remembered between fillings of a list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace controls {

// Flat: a remembered word costs its characters and five numbers, in three blocks that keep
// their room from one filling to the next, rather than a heap block of its own (or two) that
// comes and goes with it. Each text carries the last sizing that asked for it, so that a sizing
// can forget what it did not ask for.
class WidthTable {
public:
    // Longer texts are measured each time: rare, and a pasted line of thousands of characters
    // would otherwise hold its room for good.
    static constexpr std::size_t MaxLength = 64;

    // The width remembered for text, now marked as asked for by sizing; -1 if none is.
    int Find(const wchar_t* text, std::size_t length, unsigned sizing);
    // Remembers a width that Find did not have; a text longer than MaxLength is left out.
    void Add(const wchar_t* text, std::size_t length, int width, unsigned sizing);
    // Forgets every text that neither sizing `since` nor a later one asked for.
    void ForgetBefore(unsigned since);
    void Clear();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint32_t Offset;  // into chars_
        std::uint32_t Length;
        std::uint32_t Hash;
        std::int32_t Width;
        unsigned Sizing;
    };
    static std::uint32_t HashOf(const wchar_t* text, std::size_t length);
    void Index(std::uint32_t entry);
    void Reindex(std::size_t slotCount);

    std::vector<wchar_t> chars_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // open addressing: entry + 1, 0 when empty
};

}  // namespace controls
