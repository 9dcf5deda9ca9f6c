// Finding a tool: language-file texts indexed and a typed query looked up, the answer checked
// against the rules of find.h read plainly, every word of a tool tried against every word of the
// query, so that a lookup that skips a word is a finding as much as a crash.
// Input: UTF-16LE fields split at NUL: the query, then the name, tip and keywords of each tool.
#include "checks.h"
#include "ui/find.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int MaxTools = 16;

std::vector<std::wstring> Words(const std::wstring& folded) {
    const std::wstring separators =
        L" ,.;:!?()[]\"'\u00A0\u00AB\u00BB\u2018\u2019\u201C\u201D";
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : folded + L' ') {
        if (separators.find(c) == std::wstring::npos) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

// Every query word is the start of one of the words.
bool EachStartsOneOf(const std::vector<std::wstring>& query, const std::vector<std::wstring>& words) {
    for (const std::wstring& q : query) {
        bool found = false;
        for (const std::wstring& w : words) found = found || StartsWith(w, q);
        if (!found) return false;
    }
    return true;
}

struct Tool {
    int Number;
    std::wstring Name, Tip, Keywords;
};

std::vector<int> Expected(const std::vector<Tool>& tools, const std::wstring& query) {
    const std::vector<std::wstring> words = Words(ui::FoldForFind(query));
    if (words.empty()) return {};
    std::wstring phrase;
    for (const std::wstring& w : words) phrase += (phrase.empty() ? L"" : L" ") + w;
    std::vector<int> tiers[3];
    for (const Tool& tool : tools) {
        const std::wstring name = ui::FoldForFind(tool.Name);
        std::vector<std::wstring> all = Words(name);
        if (StartsWith(name, phrase)) {
            tiers[0].push_back(tool.Number);
            continue;
        }
        if (EachStartsOneOf(words, all)) {
            tiers[1].push_back(tool.Number);
            continue;
        }
        const std::vector<std::wstring> more =
            Words(ui::FoldForFind(tool.Tip) + L' ' + ui::FoldForFind(tool.Keywords));
        all.insert(all.end(), more.begin(), more.end());
        if (EachStartsOneOf(words, all)) tiers[2].push_back(tool.Number);
    }
    std::vector<int> found = tiers[0];
    found.insert(found.end(), tiers[1].begin(), tiers[1].end());
    found.insert(found.end(), tiers[2].begin(), tiers[2].end());
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = fuzz::Utf16(data, size);
    std::vector<std::wstring> fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find(L'\0', at);
        fields.push_back(text.substr(at, end == std::wstring::npos ? end : end - at));
        if (end == std::wstring::npos) break;
        at = end + 1;
    }
    const std::wstring& query = fields[0];
    std::vector<Tool> tools;
    ui::FindIndex index;
    for (std::size_t i = 1; i < fields.size() && tools.size() < MaxTools; i += 3) {
        const auto field = [&](std::size_t k) { return k < fields.size() ? fields[k] : L""; };
        // Numbered out of order and with gaps, as the catalogue's numbers are in a category.
        const Tool tool = {static_cast<int>(tools.size() * 7 % 23 + 1), field(i), field(i + 1),
                           field(i + 2)};
        tools.push_back(tool);
        index.Add(tool.Number, tool.Name, tool.Tip, tool.Keywords);
    }
    fuzz::Require(index.Find(query) == Expected(tools, query),
                  "the tools found are those the rules name, in their order");
    index.Clear();
    fuzz::Require(index.Find(query).empty(), "a cleared index finds nothing");
    return 0;
}
