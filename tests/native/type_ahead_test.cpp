#include "controls/type_ahead.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

using controls::FindTypedRow;
using controls::TypeAhead;

// Case-insensitive prefix, as the list's comparison is for ASCII names.
bool StartsWith(const std::wstring& name, const std::wstring& text) {
    if (text.size() > name.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::towlower(name[i]) != std::towlower(text[i])) return false;
    return true;
}

const std::vector<std::wstring> Rows = {L"Disk Cleanup", L"Defragmenter", L"Device Manager",
                                        L"Event Viewer", L"disk management", L"Services"};

int Find(int current, const TypeAhead::Query& query) {
    return FindTypedRow(static_cast<int>(Rows.size()), current, query,
                        [](int row, const std::wstring& text) { return StartsWith(Rows[row], text); });
}

TEST(TypeAhead, KeystrokesBecomeSearches) {
    // One sequence of keystrokes: {character, time, expected row}, starting at row 0.
    const struct {
        wchar_t c;
        std::uint32_t time;
        int row;
    } steps[] = {
        {L'd', 1000, 1},   // the next row starting with d after the current one
        {L'd', 1200, 2},   // the same letter again cycles on
        {L'd', 1400, 4},   // past a row of another letter, whatever its case
        {L'd', 1600, 0},   // and round to the top
        {L'e', 3000, 3},   // after a pause a new search
        {L's', 5000, 5},
        {L'D', 7000, 0},   // typed in capitals: the search wraps past the end
        {L'i', 7500, 0},   // "Di" is still row 0, the current row itself
        {L's', 7900, 0},   // "Dis"
        {L'k', 8300, 0},   // "Disk"
        {L' ', 8600, 0},   // "Disk "
        {L'm', 8900, 4},   // "Disk m" narrows to "disk management"
        {L'x', 9000, -1},  // nothing starts with "Disk mx": the list stays where it is
    };
    TypeAhead typing;
    int current = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(1, static_cast<char>(step.c)) + " at " + std::to_string(step.time));
        const int row = Find(current, typing.Type(step.c, step.time));
        EXPECT_EQ(row, step.row);
        if (row >= 0) current = row;
    }
}

TEST(TypeAhead, PauseAcrossTheWrapOfTheMessageClock) {
    TypeAhead typing;
    typing.Type(L'd', 0xFFFFFF00u);
    // 0x200 ms later by the wrapped clock: still within the second, so "de" is searched.
    const TypeAhead::Query query = typing.Type(L'e', 0x100u);
    EXPECT_EQ(query.Text, L"de");
    EXPECT_FALSE(query.StartAfterCurrent);
    EXPECT_EQ(Find(0, query), 1);
}

TEST(TypeAhead, EdgesOfTheList) {
    const TypeAhead::Query d{L"d", true};
    EXPECT_EQ(FindTypedRow(0, 0, d, [](int, const std::wstring&) { return true; }), -1);
    EXPECT_EQ(Find(-1, d), 0);   // no current row: from the top
    EXPECT_EQ(Find(99, d), 0);   // a current row past the end: from the top
    EXPECT_EQ(Find(4, d), 0);    // from the last d-row round to the first
    EXPECT_EQ(Find(0, {L"", false}), -1);
}

}  // namespace
