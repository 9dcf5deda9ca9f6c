// Finding a tool by what the user types: matching that ignores case and accents, and a ranking
// that puts names before tips and keywords. Pure C++; the index is built once per reading of the
// language file, so a keystroke only compares folded strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Lower case without accents, for comparing: "Éditeur" and "editeur", "ДИСК" and "диск", "ё" and
// "е" compare equal. Latin and Cyrillic letters are folded; other characters stay as they are.
// A table of its own rather than the system's CompareStringW, which the lists' type-ahead uses:
// words are folded once and looked up sorted, and the folding is tested natively.
std::wstring FoldForFind(std::wstring_view text);

class FindIndex {
public:
    // A tool with its catalogue number and the texts that find it.
    void Add(int number, std::wstring_view name, std::wstring_view tip, std::wstring_view keywords);
    void Clear() { tools_.clear(); }

    // The numbers of the tools that match, best first: names that start with the query, then
    // names with a word starting with each word of the query, then tools whose name, tip or
    // keywords have a word starting with each word of it (so "man" finds "Manager" but not
    // "performance"); catalogue order within each. Empty for a query of nothing but spaces.
    std::vector<int> Find(std::wstring_view query) const;

private:
    struct Tool {
        int Number;
        std::wstring Name;                    // folded
        std::vector<std::wstring> NameWords;  // folded, sorted, each once
        std::vector<std::wstring> AllWords;   // the same of name, tip and keywords
    };
    std::vector<Tool> tools_;
};

}  // namespace ui
