#include "controls/markup.h"

#include "common/ascii.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace controls::markup {

bool RunStyle::operator==(const RunStyle& other) const {
    return SizePoints == other.SizePoints && Color == other.Color && Bold == other.Bold &&
           Italic == other.Italic && Underline == other.Underline && Face == other.Face;
}

namespace {

bool IsTagSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f';
}

// `lower` is lower-case ASCII.
bool EqualsIgnoreCase(std::wstring_view text, std::wstring_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LowerAscii(text[i]) != lower[i]) return false;
    }
    return true;
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    c = LowerAscii(c);
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

// "#rrggbb", the '#' optional.
bool ParseColor(std::wstring_view value, Rgb& colour) {
    if (!value.empty() && value.front() == L'#') value.remove_prefix(1);
    if (value.size() != 6) return false;
    Rgb result = 0;
    for (wchar_t c : value) {
        const int digit = HexDigit(c);
        if (digit < 0) return false;
        result = (result << 4) | static_cast<Rgb>(digit);
    }
    colour = result;
    return true;
}

// 1 to 5 are the classic HTML steps; any other integer is points.
bool ParseSize(std::wstring_view value, int& points) {
    bool negative = false;
    if (!value.empty() && (value.front() == L'+' || value.front() == L'-')) {
        negative = value.front() == L'-';
        value.remove_prefix(1);
    }
    if (value.empty()) return false;
    long number = 0;
    for (wchar_t c : value) {
        if (c < L'0' || c > L'9') return false;
        number = std::min(number * 10 + (c - L'0'), 1000000L);
    }
    if (negative) number = -number;
    static const int Steps[] = {8, 10, 12, 14, 16};
    if (number >= 1 && number <= 5) {
        points = Steps[number - 1];
    } else {
        points = static_cast<int>(std::clamp<long>(number, MinPoints, MaxPoints));
    }
    return true;
}

struct Attribute {
    std::wstring_view Name;
    std::wstring_view Value;
};

// Reads `name`, `name=value`, `name="value"` and `name='value'` pairs; stray '/' is skipped.
class AttributeReader {
public:
    explicit AttributeReader(std::wstring_view text) : rest_(text) {}

    bool Next(Attribute& attribute) {
        SkipWhile([](wchar_t c) { return IsTagSpace(c) || c == L'/'; });
        if (rest_.empty()) return false;
        attribute.Name = Take([](wchar_t c) { return !IsTagSpace(c) && c != L'=' && c != L'/'; });
        attribute.Value = {};
        SkipWhile(IsTagSpace);
        if (rest_.empty() || rest_.front() != L'=') return true;
        rest_.remove_prefix(1);
        SkipWhile(IsTagSpace);
        if (!rest_.empty() && (rest_.front() == L'"' || rest_.front() == L'\'')) {
            const wchar_t quote = rest_.front();
            rest_.remove_prefix(1);
            attribute.Value = Take([quote](wchar_t c) { return c != quote; });
            if (!rest_.empty()) rest_.remove_prefix(1);
        } else {
            attribute.Value = Take([](wchar_t c) { return !IsTagSpace(c); });
        }
        return true;
    }

private:
    template <typename Predicate>
    void SkipWhile(Predicate keep) {
        std::size_t n = 0;
        while (n < rest_.size() && keep(rest_[n])) ++n;
        rest_.remove_prefix(n);
    }

    template <typename Predicate>
    std::wstring_view Take(Predicate keep) {
        std::size_t n = 0;
        while (n < rest_.size() && keep(rest_[n])) ++n;
        const std::wstring_view taken = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return taken;
    }

    std::wstring_view rest_;
};

struct Entity {
    std::wstring_view Name;  // without '&', with ';'
    wchar_t Character;
};

const Entity Entities[] = {
    {L"amp;", L'&'}, {L"lt;", L'<'}, {L"gt;", L'>'}, {L"quot;", L'"'}, {L"nbsp;", L'\u00A0'},
};

class Parser {
public:
    explicit Parser(const RunStyle& base) : base_(base), style_(base) {}

    std::vector<Run> Parse(std::wstring_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            const wchar_t c = markup[i];
            if (c == L'<' && LooksLikeTag(markup, i)) {
                const std::size_t end = FindTagEnd(markup, i + 1);
                if (end != std::wstring_view::npos) {
                    Tag(markup.substr(i + 1, end - i - 1));
                    i = end + 1;
                    continue;
                }
            }
            if (c == L'&') {
                i += DecodeEntity(markup.substr(i + 1)) + 1;
                continue;
            }
            Character(c);
            ++i;
        }
        return std::move(runs_);
    }

private:
    struct SavedFont {
        int SizePoints;
        Rgb Color;
    };

    static bool LooksLikeTag(std::wstring_view markup, std::size_t at) {
        if (at + 1 >= markup.size()) return false;
        if (IsAsciiLetter(markup[at + 1])) return true;
        return markup[at + 1] == L'/' && at + 2 < markup.size() && IsAsciiLetter(markup[at + 2]);
    }

    // A tag ends at the first '>'. The search position only moves forward, so text full of
    // unclosed '<' costs one pass, not one pass per '<'.
    std::size_t FindTagEnd(std::wstring_view markup, std::size_t from) {
        if (tagEnd_ != std::wstring_view::npos && tagEnd_ >= from) return tagEnd_;
        if (noTagEnd_) return std::wstring_view::npos;
        tagEnd_ = markup.find(L'>', from);
        noTagEnd_ = tagEnd_ == std::wstring_view::npos;
        return tagEnd_;
    }

    // Returns how many characters after the '&' were used.
    std::size_t DecodeEntity(std::wstring_view after) {
        for (const Entity& entity : Entities) {
            if (after.substr(0, entity.Name.size()) == entity.Name) {
                Append(entity.Character);
                return entity.Name.size();
            }
        }
        Append(L'&');
        return 0;
    }

    void Character(wchar_t c) {
        if (c == L'\t' || c == L'\r' || c == L'\n') {
            Append(L' ');
        } else if (static_cast<std::uint32_t>(c) < 0x20u) {
            // NUL and the other controls would draw as boxes.
        } else {
            Append(c);
        }
    }

    void Append(wchar_t c) {
        if (!textOpen_) {
            if (runs_.empty() || runs_.back().LineBreak || runs_.back().Style != style_) {
                runs_.push_back(Run{style_, {}, false});
            }
            textOpen_ = true;
        }
        runs_.back().Text += c;
    }

    void Tag(std::wstring_view body) {
        const bool closing = !body.empty() && body.front() == L'/';
        if (closing) body.remove_prefix(1);
        std::size_t nameLength = 0;
        while (nameLength < body.size() && !IsTagSpace(body[nameLength]) &&
               body[nameLength] != L'/') {
            ++nameLength;
        }
        const std::wstring_view name = body.substr(0, nameLength);
        const std::wstring_view attributes = body.substr(nameLength);

        if (EqualsIgnoreCase(name, L"br")) {
            // "</br>" too, as browsers read it.
            runs_.push_back(Run{style_, {}, true});
            textOpen_ = false;
        } else if (EqualsIgnoreCase(name, L"font")) {
            if (closing) {
                CloseFont();
            } else {
                OpenFont(attributes);
            }
        } else if (EqualsIgnoreCase(name, L"b")) {
            Count(bold_, closing);
        } else if (EqualsIgnoreCase(name, L"i")) {
            Count(italic_, closing);
        } else if (EqualsIgnoreCase(name, L"u")) {
            Count(underline_, closing);
        }
    }

    void OpenFont(std::wstring_view attributes) {
        if (fonts_.size() >= MaxFontDepth) {
            ++ignoredFonts_;
            return;
        }
        fonts_.push_back(SavedFont{style_.SizePoints, style_.Color});
        AttributeReader reader(attributes);
        Attribute attribute;
        while (reader.Next(attribute)) {
            if (EqualsIgnoreCase(attribute.Name, L"size")) {
                ParseSize(attribute.Value, style_.SizePoints);
            } else if (EqualsIgnoreCase(attribute.Name, L"color")) {
                ParseColor(attribute.Value, style_.Color);
            }
        }
        textOpen_ = false;
    }

    void CloseFont() {
        if (ignoredFonts_ > 0) {
            --ignoredFonts_;
        } else if (!fonts_.empty()) {
            style_.SizePoints = fonts_.back().SizePoints;
            style_.Color = fonts_.back().Color;
            fonts_.pop_back();
            textOpen_ = false;
        }
    }

    void Count(std::size_t& depth, bool closing) {
        if (!closing) {
            ++depth;
        } else if (depth > 0) {
            --depth;
        }
        style_.Bold = base_.Bold || bold_ > 0;
        style_.Italic = base_.Italic || italic_ > 0;
        style_.Underline = base_.Underline || underline_ > 0;
        textOpen_ = false;
    }

    const RunStyle& base_;
    RunStyle style_;
    std::vector<SavedFont> fonts_;
    std::size_t ignoredFonts_ = 0;
    std::size_t bold_ = 0;
    std::size_t italic_ = 0;
    std::size_t underline_ = 0;
    std::vector<Run> runs_;
    bool textOpen_ = false;  // runs_.back() is a text run in style_
    std::size_t tagEnd_ = std::wstring_view::npos;
    bool noTagEnd_ = false;
};

}  // namespace

std::vector<Run> Parse(std::wstring_view markup, const RunStyle& base) {
    return Parser(base).Parse(markup);
}

std::wstring PlainText(std::wstring_view markup) {
    std::wstring text;
    for (const Run& run : Parse(markup, RunStyle())) text += run.LineBreak ? L"\n" : run.Text;
    return text;
}

std::wstring FirstLine(std::wstring_view markup) {
    std::wstring text = PlainText(markup);
    // Leading breaks carry no name; the line is the first one with text.
    const size_t start = text.find_first_not_of(L'\n');
    if (start == std::wstring::npos) return std::wstring();
    const size_t end = text.find(L'\n', start);
    text = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    while (!text.empty() && text.back() == L' ') text.pop_back();
    return text;
}

}  // namespace controls::markup
