/*
 * Compares DecimalText with std::to_wstring, or with literals, at digit-count changes, sign
 * changes and the limits of several integer types.
 */
#include "common/decimal_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

TEST(DecimalText, WritesWhatTheStandardLibraryWritesAcrossEachTypesRange) {
    EXPECT_EQ(DecimalText(0), L"0");
    // INT_MIN has no positive counterpart in int: negating it there to get its digits would
    // overflow.
    for (int value : {1, 9, 10, 99, 100, 101, 150, -1, -10, 2147483647, INT_MIN})
        EXPECT_EQ(DecimalText(value), std::to_wstring(value)) << value;
    for (unsigned long value : {0UL, 5UL, 1223UL, 4294967295UL})
        EXPECT_EQ(DecimalText(value), std::to_wstring(value)) << value;
    for (long long value : {LLONG_MIN, LLONG_MIN + 1, -1000000000000LL, LLONG_MAX})
        EXPECT_EQ(DecimalText(value), std::to_wstring(value)) << value;
    // Above LLONG_MAX, so a detour through a signed 64-bit value would print -1.
    EXPECT_EQ(DecimalText(ULLONG_MAX), L"18446744073709551615");
    // std::int8_t is usually a character type, yet it must print as a number.
    EXPECT_EQ(DecimalText(static_cast<std::int8_t>(-128)), L"-128");
    EXPECT_EQ(DecimalText(static_cast<std::uint16_t>(65535)), L"65535");
}

}  // namespace
