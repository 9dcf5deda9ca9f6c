// A whole number in decimal digits.
#pragma once

#include <string>
#include <type_traits>

// std::to_wstring formats through the C runtime's wide printf, which links its whole
// floating-point formatter into the program for a few integers.
template <typename Int>
std::wstring DecimalText(Int value) {
    static_assert(std::is_integral<Int>::value, "whole numbers only");
    using Magnitude = std::make_unsigned_t<Int>;
    Magnitude magnitude = static_cast<Magnitude>(value);
    bool negative = false;
    if constexpr (std::is_signed<Int>::value) {
        negative = value < 0;
        // Negating in the unsigned type keeps the most negative value representable.
        if (negative) magnitude = static_cast<Magnitude>(Magnitude{0} - magnitude);
    }
    wchar_t digits[24];
    wchar_t* const end = digits + 24;
    wchar_t* first = end;
    do {
        *--first = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--first = L'-';
    return std::wstring(first, end);
}
