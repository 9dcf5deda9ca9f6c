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

int Saturate(long long value) {
    constexpr long long Limit = 0x3FFFFFFF;  // leaves room to add two of them in int
    return static_cast<int>(std::clamp(value, -Limit, Limit));
}

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

class LineBuilder {
public:
    LineBuilder(const std::vector<Run>& runs, int maxWidth, TextMeasurer& measurer)
        : runs_(runs), maxWidth_(maxWidth), measurer_(measurer) {}

    TextLayout Build() {
        if (runs_.empty()) return {};
        metrics_.reserve(runs_.size());
        for (const Run& run : runs_) {
            LineMetrics m = measurer_.Metrics(run.Style);
            m.Ascent = std::max(m.Ascent, 0);
            m.Height = std::max(m.Height, m.Ascent);
            metrics_.push_back(m);
        }
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            if (runs_[r].LineBreak) {
                PlaceWord();
                DropSpaces();
                EndLine(r);
                lineStartRun_ = r;
            } else {
                Scan(r);
            }
        }
        PlaceWord();
        DropSpaces();
        EndLine(lineStartRun_);

        int top = 0;
        for (Line& line : layout_.Lines) {
            line.Top = top;
            top = Saturate(static_cast<long long>(top) + line.Height);
            layout_.Width = std::max(layout_.Width, line.Width);
        }
        layout_.Height = top;
        return std::move(layout_);
    }

private:
    struct Span {
        std::size_t Run;
        std::size_t Begin;
        std::size_t End;
        long long Width;
    };

    bool Wraps() const { return maxWidth_ > 0; }

    long long Measure(std::size_t run, std::size_t begin, std::size_t length) {
        const int width = measurer_.Width(runs_[run].Style, runs_[run].Text.data() + begin, length);
        return std::max(width, 0);
    }

    // Splits a run's text into words and spaces; a word may go on into the next run.
    void Scan(std::size_t r) {
        const std::wstring& text = runs_[r].Text;
        std::size_t i = 0;
        while (i < text.size()) {
            const bool space = text[i] == L' ';
            std::size_t j = i;
            while (j < text.size() && (text[j] == L' ') == space) ++j;
            const Span span{r, i, j, Measure(r, i, j - i)};
            if (!space) {
                word_.push_back(span);
                wordWidth_ += span.Width;
            } else {
                PlaceWord();
                spaces_.push_back(span);
                spacesWidth_ += span.Width;
            }
            i = j;
        }
    }

    void DropSpaces() {
        spaces_.clear();
        spacesWidth_ = 0;
    }

    void PlaceWord() {
        if (word_.empty()) return;
        if (Wraps() && x_ + spacesWidth_ + wordWidth_ > maxWidth_) {
            // Spaces that start a line give way to the word rather than push it down.
            if (!line_.Pieces.empty()) Wrap();
        } else {
            for (const Span& span : spaces_) Place(span);
        }
        DropSpaces();
        const bool fits = !Wraps() || x_ + wordWidth_ <= maxWidth_;
        for (const Span& span : word_) {
            if (fits) {
                Place(span);
            } else {
                PlaceBroken(span);
            }
        }
        word_.clear();
        wordWidth_ = 0;
    }

    // A word wider than the line: as many characters as fit on each line, at least one.
    void PlaceBroken(const Span& span) {
        const std::wstring& text = runs_[span.Run].Text;
        std::size_t begin = span.Begin;
        while (begin < span.End) {
            const std::size_t left = span.End - begin;
            long long width = 0;
            std::size_t count = FitCount(span.Run, begin, left, maxWidth_ - x_, width);
            if (count == left) {
                Place(Span{span.Run, begin, span.End, width});
                return;
            }
            if (count == 0 && !line_.Pieces.empty()) {
                Wrap();
                continue;
            }
            const std::size_t fitted = count;
            if (count == 0) count = 1;
            // Keep a surrogate pair together; one that does not fit after earlier pieces starts
            // the next line rather than stick out of this one.
            if (begin + count < span.End && IsHighSurrogate(text[begin + count - 1]) &&
                IsLowSurrogate(text[begin + count])) {
                if (count == 1 && !line_.Pieces.empty()) {
                    Wrap();
                    continue;
                }
                count = count > 1 ? count - 1 : count + 1;
            }
            if (count != fitted) width = Measure(span.Run, begin, count);
            Place(Span{span.Run, begin, begin + count, width});
            begin += count;
            if (begin < span.End) Wrap();
        }
    }

    // The longest prefix whose width is within `available`. Probing doubles before it bisects,
    // so a line of k characters costs O(log k) calls over O(k) characters each, however long
    // the word is.
    std::size_t FitCount(std::size_t run, std::size_t begin, std::size_t length,
                         long long available, long long& width) {
        width = 0;
        if (available <= 0) return 0;
        std::size_t good = 0;
        std::size_t bad = 0;
        for (std::size_t probe = 1;; probe *= 2) {
            const std::size_t count = std::min(probe, length);
            const long long w = Measure(run, begin, count);
            if (w > available) {
                bad = count;
                break;
            }
            good = count;
            width = w;
            if (count == length) return count;
        }
        while (bad - good > 1) {
            const std::size_t middle = good + (bad - good) / 2;
            const long long w = Measure(run, begin, middle);
            if (w <= available) {
                good = middle;
                width = w;
            } else {
                bad = middle;
            }
        }
        return good;
    }

    void Place(const Span& span) {
        const Run& run = runs_[span.Run];
        const std::size_t length = span.End - span.Begin;
        if (!line_.Pieces.empty() && lastRun_ == span.Run && lastEnd_ == span.Begin) {
            Piece& piece = line_.Pieces.back();
            piece.Text.append(run.Text, span.Begin, length);
            piece.Width = Saturate(piece.Width + span.Width);
        } else {
            const LineMetrics& m = metrics_[span.Run];
            line_.Pieces.push_back(Piece{run.Style, run.Text.substr(span.Begin, length),
                                         Saturate(x_), Saturate(span.Width), m.Ascent});
            ascent_ = std::max(ascent_, m.Ascent);
            descent_ = std::max(descent_, m.Height - m.Ascent);
        }
        lastRun_ = span.Run;
        lastEnd_ = span.End;
        x_ += span.Width;
    }

    void Wrap() { EndLine(lineStartRun_); }

    // `emptyRun` gives the height of a line without pieces.
    void EndLine(std::size_t emptyRun) {
        if (line_.Pieces.empty()) {
            line_.Ascent = metrics_[emptyRun].Ascent;
            line_.Height = metrics_[emptyRun].Height;
        } else {
            line_.Ascent = ascent_;
            line_.Height = Saturate(static_cast<long long>(ascent_) + descent_);
        }
        line_.Width = Saturate(x_);
        layout_.Lines.push_back(std::move(line_));
        line_ = Line{};
        x_ = 0;
        ascent_ = 0;
        descent_ = 0;
    }

    const std::vector<Run>& runs_;
    const int maxWidth_;
    TextMeasurer& measurer_;
    std::vector<LineMetrics> metrics_;  // of each run
    TextLayout layout_;

    Line line_;
    long long x_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    std::size_t lineStartRun_ = 0;
    std::size_t lastRun_ = 0;
    std::size_t lastEnd_ = 0;

    std::vector<Span> spaces_;  // waiting for the next word; dropped at a line's end
    long long spacesWidth_ = 0;
    std::vector<Span> word_;  // one word, perhaps over several runs
    long long wordWidth_ = 0;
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

TextLayout Layout(const std::vector<Run>& runs, int maxWidth, TextMeasurer& measurer) {
    return LineBuilder(runs, maxWidth, measurer).Build();
}

int MeasureHeight(std::wstring_view markup, const RunStyle& base, int maxWidth,
                  TextMeasurer& measurer) {
    return Layout(Parse(markup, base), maxWidth, measurer).Height;
}

}  // namespace controls::markup
