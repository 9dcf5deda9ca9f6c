#include "settings/ini_text.h"

#include "common/ascii.h"

#include <algorithm>
#include <limits>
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
constexpr auto Fold = LowerAscii;

int CompareFolded(std::wstring_view a, std::wstring_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const wchar_t x = Fold(a[i]), y = Fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

std::wstring Folded(std::wstring_view s) {
    std::wstring out(s);
    for (wchar_t& c : out) c = Fold(c);
    return out;
}

}  // namespace

IniText::IniText(std::wstring text) {
    auto held = std::make_shared<const std::wstring>(std::move(text));
    const std::wstring_view view(*held);
    *this = IniText(view, std::move(held));
}

IniText::IniText(std::wstring_view text, std::shared_ptr<const void> owner)
    : owner_(std::move(owner)), text_(text), fingerprint_(FingerprintOf(text)) {}

std::uint64_t IniText::FingerprintOf(std::wstring_view text) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const wchar_t c : text) {
        hash ^= static_cast<std::uint32_t>(c);
        hash *= 1099511628211ull;
    }
    return hash ^ text.size();
}

void IniText::Index() const {
    entries_.clear();
    // Offsets are 32-bit: a text beyond that (never a language file) is read up to there.
    const std::wstring_view all = text_.substr(0, std::numeric_limits<std::uint32_t>::max());
    const auto place = [&](std::wstring_view part) {
        return static_cast<std::uint32_t>(part.data() - text_.data());
    };
    const auto length = [](std::wstring_view part) {
        return static_cast<std::uint32_t>(part.size());
    };
    // Lines end at LF; a file with none ends its lines at CR.
    const wchar_t end = all.find(L'\n') != std::wstring_view::npos ? L'\n' : L'\r';
    std::wstring_view section = all.substr(0, 0);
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
                section = Trim(line.substr(1, close - 1));
                firstOfSection = seenSections.insert(Folded(section)).second;
                continue;
            }
        }
        if (!firstOfSection) continue;
        // A name without "=" is a key whose value reads as empty.
        const std::size_t equals = line.find(L'=');
        const std::wstring_view name = Trim(line.substr(0, equals));
        const std::wstring_view value = equals == std::wstring_view::npos
                                            ? line.substr(line.size())
                                            : Trim(line.substr(equals + 1));
        entries_.push_back({place(section), length(section), place(name), length(name),
                            place(value), length(value)});
    }
    // Stable, so that of two equal keys the first in the file comes first and wins.
    std::stable_sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) {
        const int bySection =
            CompareFolded(At(a.SectionAt, a.SectionLength), At(b.SectionAt, b.SectionLength));
        if (bySection != 0) return bySection < 0;
        return CompareFolded(At(a.KeyAt, a.KeyLength), At(b.KeyAt, b.KeyLength)) < 0;
    });
    indexed_ = true;
}

std::wstring IniText::Read(std::wstring_view section, std::wstring_view key) const {
    if (!indexed_) Index();
    section = Trim(section);
    key = Trim(key);
    const auto compare = [&](const Entry& e) {
        const int bySection = CompareFolded(At(e.SectionAt, e.SectionLength), section);
        return bySection != 0 ? bySection : CompareFolded(At(e.KeyAt, e.KeyLength), key);
    };
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), 0,
                                        [&](const Entry& e, int) { return compare(e) < 0; });
    if (found == entries_.end() || compare(*found) != 0) return std::wstring();
    std::wstring_view value = At(found->ValueAt, found->ValueLength);
    // The stored text ends at a NUL, as a C string does.
    value = value.substr(0, value.find(L'\0'));
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::wstring(value.substr(0, MaxValueLength));
}

}  // namespace settings
