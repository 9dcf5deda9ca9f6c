#include "controls/width_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using controls::WidthTable;

int Find(WidthTable& table, const std::wstring& text, unsigned sizing) {
    return table.Find(text.data(), text.size(), sizing);
}

void Add(WidthTable& table, const std::wstring& text, int width, unsigned sizing) {
    table.Add(text.data(), text.size(), width, sizing);
}

TEST(WidthTable, TellsApartTextsThatShareTheirStartAndKeepsTheLimits) {
    WidthTable table;
    const std::vector<std::pair<std::wstring, int>> texts = {
        {L"", 0},         {L" ", 3},         {L"a", 7},
        {L"ab", 14},      {L"abc", 21},      {L"b", 8},
        {L"\u0434\u0438\u0441\u043a", 30}, {std::wstring(WidthTable::MaxLength, L'x'), 500},
    };
    for (const auto& [text, width] : texts) Add(table, text, width, 1);
    for (const auto& [text, width] : texts) EXPECT_EQ(Find(table, text, 1), width) << text.size();
    EXPECT_EQ(Find(table, L"abcd", 1), -1);
    EXPECT_EQ(Find(table, L"A", 1), -1);

    // Too long to keep: measured each time instead.
    const std::wstring longer(WidthTable::MaxLength + 1, L'x');
    Add(table, longer, 510, 1);
    EXPECT_EQ(Find(table, longer, 1), -1);
    EXPECT_EQ(table.Size(), texts.size());
}

// Many sizings, each asking for a share of a vocabulary and adding what it does not find, against
// a plain map: the table must answer exactly what the map does through growth and forgetting.
TEST(WidthTable, AnswersAsAPlainMapThroughGrowthAndForgetting) {
    WidthTable table;
    std::map<std::wstring, std::pair<int, unsigned>> model;  // text -> width, last sizing
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    std::vector<std::wstring> vocabulary;
    for (int i = 0; i < 3000; ++i) {
        std::wstring word;
        const int length = 1 + static_cast<int>(next() % 12);
        for (int c = 0; c < length; ++c) word += static_cast<wchar_t>(L'a' + next() % 6);
        vocabulary.push_back(word);
    }
    for (unsigned sizing = 0; sizing < 60; ++sizing) {
        // Sizings of a few words and sizings of most of them, as a narrowing find and a full list.
        const int asks = sizing % 7 == 3 ? 2500 : static_cast<int>(5 + next() % 400);
        for (int a = 0; a < asks; ++a) {
            const std::wstring& word = vocabulary[next() % vocabulary.size()];
            const int width = static_cast<int>(word.size()) * 7 + static_cast<int>(word[0]);
            const auto known = model.find(word);
            const int found = Find(table, word, sizing);
            if (known == model.end()) {
                ASSERT_EQ(found, -1) << "sizing " << sizing;
                Add(table, word, width, sizing);
                model[word] = {width, sizing};
            } else {
                ASSERT_EQ(found, known->second.first) << "sizing " << sizing;
                known->second.second = sizing;
            }
        }
        table.ForgetBefore(sizing);
        for (auto it = model.begin(); it != model.end();)
            it = it->second.second < sizing ? model.erase(it) : std::next(it);
        ASSERT_EQ(table.Size(), model.size()) << "sizing " << sizing;
    }
    for (const auto& [text, entry] : model) EXPECT_EQ(Find(table, text, 99), entry.first);

    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(Find(table, vocabulary[0], 100), -1);
    Add(table, L"again", 40, 100);
    EXPECT_EQ(Find(table, L"again", 100), 40);
}

TEST(WidthTable, ForgettingFollowsTheSizingCounterPastItsWrap) {
    WidthTable table;
    Add(table, L"old", 1, UINT_MAX - 1);
    Add(table, L"last", 2, UINT_MAX);
    Add(table, L"new", 3, 0);  // the counter has wrapped
    table.ForgetBefore(UINT_MAX);
    EXPECT_EQ(Find(table, L"old", 0), -1);
    EXPECT_EQ(Find(table, L"last", 0), 2);
    EXPECT_EQ(Find(table, L"new", 0), 3);
    table.ForgetBefore(0);  // both were just asked for again at 0
    EXPECT_EQ(table.Size(), 2u);
}

}  // namespace
