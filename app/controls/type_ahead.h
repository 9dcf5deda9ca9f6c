// Type-ahead in a list: what the user typed within the last second, and the row it leads to.
// Pure C++; the comparison of a row's name with the typed text is the caller's (the user's
// language decides what counts as the same letter).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace controls {

class TypeAhead {
public:
    // Characters typed further apart than this start a new search.
    static constexpr std::uint32_t PauseMs = 1000;

    struct Query {
        std::wstring Text;       // what the row's name must start with
        bool StartAfterCurrent;  // the search begins after the current row, not at it
    };

    // A character typed at timeMs (the message time, which wraps after 49.7 days).
    Query Type(wchar_t character, std::uint32_t timeMs);
    void Reset() { typed_.clear(); }

private:
    std::wstring typed_;
    std::uint32_t lastMs_ = 0;
};

// The first row from the search start, wrapping round once, for which startsWith(row, text)
// holds; -1 when none does. A row count of 0 or a current row outside the list searches from
// row 0.
int FindTypedRow(int rowCount, int currentRow, const TypeAhead::Query& query,
                 const std::function<bool(int row, const std::wstring& text)>& startsWith);

}  // namespace controls
