#include "settings/ini_text.h"

#include <unordered_set>

namespace settings {

namespace {

// The blanks the profile reader strips: ASCII white space and the old end-of-file mark, and no
// other; a no-break space stays part of the value.
bool IsBlank(wchar_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x1A;
}

std::wstring_view Trim(std::wstring_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Names compare without regard to case; ours are ASCII, and so is the folding here.
std::wstring Folded(std::wstring_view s) {
    std::wstring out(s);
    for (wchar_t& c : out)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return out;
}

std::wstring LookupKey(std::wstring_view section, std::wstring_view key) {
    return Folded(Trim(section)) + L'\n' + Folded(Trim(key));
}

}  // namespace

IniText::IniText(std::wstring text) : text_(std::move(text)) {
    const std::wstring_view all(text_);
    // Lines end at LF; a file with none ends its lines at CR.
    const wchar_t end = all.find(L'\n') != std::wstring_view::npos ? L'\n' : L'\r';
    std::wstring section;
    bool firstOfSection = true;  // a later section of the same name adds nothing
    std::unordered_set<std::wstring> seenSections;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t stop = all.find(end, start);
        if (stop == std::wstring_view::npos) stop = all.size();
        const std::wstring_view line = Trim(all.substr(start, stop - start));
        start = stop + 1;
        if (line.empty()) continue;
        if (line.front() == L'[') {
            const std::size_t close = line.rfind(L']');
            if (close != std::wstring_view::npos && close > 0) {
                section = Folded(Trim(line.substr(1, close - 1)));
                firstOfSection = seenSections.insert(section).second;
                continue;
            }
        }
        if (!firstOfSection) continue;
        // A name without "=" is a key whose value reads as empty.
        const std::size_t equals = line.find(L'=');
        const std::wstring_view name = Trim(line.substr(0, equals));
        const std::wstring_view value =
            equals == std::wstring_view::npos ? line.substr(line.size()) : Trim(line.substr(equals + 1));
        const std::size_t at = static_cast<std::size_t>(value.data() - text_.data());
        values_.emplace(section + L'\n' + Folded(name), std::make_pair(at, value.size()));
    }
}

std::wstring IniText::Read(std::wstring_view section, std::wstring_view key) const {
    const auto found = values_.find(LookupKey(section, key));
    if (found == values_.end()) return std::wstring();
    std::wstring_view value(text_.data() + found->second.first, found->second.second);
    // The stored text ends at a NUL, as a C string does.
    value = value.substr(0, value.find(L'\0'));
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::wstring(value.substr(0, MaxValueLength));
}

}  // namespace settings
