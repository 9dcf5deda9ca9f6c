#include "controls/type_ahead.h"

namespace controls {

TypeAhead::Query TypeAhead::Type(wchar_t character, std::uint32_t timeMs) {
    // Unsigned subtraction keeps the pause right across the wrap of the message clock.
    if (typed_.empty() || timeMs - lastMs_ > PauseMs) typed_.clear();
    lastMs_ = timeMs;
    typed_ += character;
    // One letter, or the same letter again and again, cycles through the rows that start with
    // it; anything longer narrows the search from the row already reached.
    if (typed_.find_first_not_of(typed_[0]) == std::wstring::npos)
        return {std::wstring(1, typed_[0]), true};
    return {typed_, false};
}

int FindTypedRow(int rowCount, int currentRow, const TypeAhead::Query& query,
                 const std::function<bool(int row, const std::wstring& text)>& startsWith) {
    if (rowCount <= 0 || query.Text.empty()) return -1;
    int start = 0;
    if (currentRow >= 0 && currentRow < rowCount)
        start = query.StartAfterCurrent ? currentRow + 1 : currentRow;
    for (int i = 0; i < rowCount; ++i) {
        const int row = (start + i) % rowCount;
        if (startsWith(row, query.Text)) return row;
    }
    return -1;
}

}  // namespace controls
