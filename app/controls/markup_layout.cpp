#include "controls/markup.h"

#include <algorithm>
#include <utility>

namespace controls::markup {

namespace {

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

TextLayout Layout(const std::vector<Run>& runs, int maxWidth, TextMeasurer& measurer) {
    return LineBuilder(runs, maxWidth, measurer).Build();
}

int MeasureHeight(std::wstring_view markup, const RunStyle& base, int maxWidth,
                  TextMeasurer& measurer) {
    return Layout(Parse(markup, base), maxWidth, measurer).Height;
}

}  // namespace controls::markup
