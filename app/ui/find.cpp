#include "ui/find.h"

#include "common/ascii.h"

#include <algorithm>

namespace ui {

namespace {

// Latin-1 letters from U+00C0, without their accents ('\0' for the two signs among them).
constexpr char Latin1Base[] =
    "aaaaaaaceeeeiiiidnooooo\0ouuuuyts"   // U+00C0..U+00DF
    "aaaaaaaceeeeiiiidnooooo\0ouuuuyty";  // U+00E0..U+00FF
static_assert(sizeof Latin1Base - 1 == 0x40, "one letter for each of U+00C0 to U+00FF");

wchar_t FoldOne(wchar_t c) {
    if (c < 0x80) return LowerAscii(c);
    if (c >= 0x00C0 && c <= 0x00FF && c != 0x00D7 && c != 0x00F7)
        return static_cast<wchar_t>(Latin1Base[c - 0x00C0]);
    if (c >= 0x0100 && c <= 0x017F) {
        // Latin Extended-A: pairs of upper and lower case of one accented letter; the table
        // names each pair's base letter.
        static constexpr char base[] =
            "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnooooooo"
            "orrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
        static_assert(sizeof base - 1 == 0x80, "one letter for each of U+0100 to U+017F");
        const size_t index = static_cast<size_t>(c - 0x0100);
        return index < sizeof base - 1 ? static_cast<wchar_t>(base[index]) : c;
    }
    if (c >= 0x0410 && c <= 0x042F) c = static_cast<wchar_t>(c + 0x20);  // А..Я
    if (c >= 0x0400 && c <= 0x040F) c = static_cast<wchar_t>(c + 0x50);  // Ѐ..Џ
    if (c == 0x0451) return 0x0435;                                      // ё as е
    return c;
}

// Words of folded text: split at spaces (no-break ones too) and at the punctuation around words
// in a sentence, typographic quotes included, so that "disk," and "(ctrl+f)" give "disk" and
// "ctrl+f", and “chkdsk C: /f” gives "chkdsk", "c" and "/f".
std::vector<std::wstring> Words(const std::wstring& folded) {
    static constexpr wchar_t Separators[] =
        L" ,.;:!?()[]\"'\u00A0\u00AB\u00BB\u2018\u2019\u201C\u201D";
    std::vector<std::wstring> words;
    size_t at = 0;
    while (at < folded.size()) {
        const size_t start = folded.find_first_not_of(Separators, at);
        if (start == std::wstring::npos) break;
        const size_t end = std::min(folded.find_first_of(Separators, start), folded.size());
        words.push_back(folded.substr(start, end - start));
        at = end;
    }
    return words;
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Sorted and without repeats, so that a word is looked up rather than compared with each: a
// language file may give a tool 2,047 characters of words, and a pasted query brings thousands.
std::vector<std::wstring> Sorted(std::vector<std::wstring> words) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// Whether one of the sorted words starts with prefix: those words sort together from prefix on,
// so the first word not before prefix is one of them if there are any.
bool AnyStartsWith(const std::vector<std::wstring>& sorted, const std::wstring& prefix) {
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), prefix);
    return at != sorted.end() && StartsWith(*at, prefix);
}

}  // namespace

std::wstring FoldForFind(std::wstring_view text) {
    std::wstring folded;
    folded.reserve(text.size());
    for (wchar_t c : text) {
        // Tabs, line breaks and the like separate words as spaces do.
        if (c < L' ') c = L' ';
        folded += FoldOne(c);
    }
    return folded;
}

void FindIndex::Add(int number, std::wstring_view name, std::wstring_view tip,
                    std::wstring_view keywords) {
    Tool tool;
    tool.Number = number;
    tool.Name = FoldForFind(name);
    tool.NameWords = Sorted(Words(tool.Name));
    tool.AllWords =
        Sorted(Words(tool.Name + L' ' + FoldForFind(tip) + L' ' + FoldForFind(keywords)));
    tools_.push_back(std::move(tool));
}

std::vector<int> FindIndex::Find(std::wstring_view query) const {
    const std::vector<std::wstring> words = Words(FoldForFind(query));
    if (words.empty()) return {};
    std::wstring joined;
    for (const std::wstring& word : words) joined += (joined.empty() ? L"" : L" ") + word;
    const std::vector<std::wstring> each = Sorted(words);

    std::vector<int> tiers[3];
    for (const Tool& tool : tools_) {
        if (StartsWith(tool.Name, joined)) {
            tiers[0].push_back(tool.Number);
            continue;
        }
        const bool inName = std::all_of(each.begin(), each.end(), [&](const std::wstring& w) {
            return AnyStartsWith(tool.NameWords, w);
        });
        if (inName) {
            tiers[1].push_back(tool.Number);
            continue;
        }
        const bool anywhere = std::all_of(each.begin(), each.end(), [&](const std::wstring& w) {
            return AnyStartsWith(tool.AllWords, w);
        });
        if (anywhere) tiers[2].push_back(tool.Number);
    }
    std::vector<int> found = std::move(tiers[0]);
    found.insert(found.end(), tiers[1].begin(), tiers[1].end());
    found.insert(found.end(), tiers[2].begin(), tiers[2].end());
    return found;
}

}  // namespace ui
