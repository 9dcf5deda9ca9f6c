/*
 * Sizes, paints and describes the graphic controls. A setter stores its value and usually calls
 * Invalidate; the ones that can change a picture's or label's natural size then refit the control,
 * which calls SetBounds only if the result differs. Paint later draws from the stored values at
 * GetBounds. High contrast is asked about at the moment of painting and never stored, so the
 * colours follow it at the next repaint. WebLabel adds a hover flag to Label, which both its text
 * colour and its accessible state read.
 */
#include "controls/graphics.h"

#include "controls/high_contrast.h"
#include "controls/markup_paint.h"

namespace controls {

namespace {

RECT ToRect(const Bounds& b) {
    return {b.Left, b.Top, b.Right(), b.Bottom()};
}

}  // namespace

Shape::Shape(ControlHost& host, const Bounds& bounds, unsigned anchors) : GraphicControl(host) {
    Design(bounds, anchors);
}

void Shape::SetColors(COLORREF pen, COLORREF fill) {
    pen_ = pen;
    fill_ = fill;
    Invalidate();
}

// The fill covers the whole area, so the outline has to come after it or it would be painted over.
void Shape::Paint(HDC dc) {
    if (HighContrast()) return;
    const RECT area = ToRect(GetBounds());
    FillSolid(dc, area, fill_);
    FrameSolid(dc, area, pen_, Pixels(1));
}

Picture::Picture(ControlHost& host, const Bounds& bounds, unsigned anchors) : GraphicControl(host) {
    Design(bounds, anchors);
}

// FitToImage does nothing when automatic sizing is off or the new picture has the old one's size,
// so the repaint has to be asked for here.
void Picture::SetImage(Image image) {
    image_ = std::move(image);
    Invalidate();
    FitToImage();
}

void Picture::SetFit(Fit fit) {
    fit_ = fit;
    Invalidate();
}

// Switching it off leaves the control at the size it last took; the designed size is not brought
// back.
void Picture::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    FitToImage();
}

void Picture::SetBackground(bool background) {
    background_ = background;
    Invalidate();
}

void Picture::FitToImage() {
    if (!autoSize_ || image_.Empty()) return;
    Bounds fitted = GetBounds();
    fitted.Width = image_.Width();
    fitted.Height = image_.Height();
    if (!(fitted == GetBounds())) SetBounds(fitted);
}

void Picture::Paint(HDC dc) {
    if (image_.Empty() || (background_ && HighContrast())) return;
    const Bounds& b = GetBounds();
    if (fit_ == Fit::Stretch) {
        image_.Draw(dc, b.Left, b.Top, b.Width, b.Height);
        return;
    }
    int x = b.Left, y = b.Top;
    if (fit_ == Fit::Center) {
        // A picture larger than the control gets a negative offset and sticks out on both sides:
        // 50 wide in a control of 20 starts 15 pixels left of it. That is why the drawing below is
        // clipped.
        x += (b.Width - image_.Width()) / 2;
        y += (b.Height - image_.Height()) / 2;
    }
    ClipTo clip(dc, ToRect(b));
    image_.Draw(dc, x, y, image_.Width(), image_.Height());
}

// The font is built from the default FontSpec, which works because font_ is declared, and so
// initialised, before gdiFont_.
Label::Label(ControlHost& host, const Bounds& bounds, unsigned anchors)
    : GraphicControl(host), gdiFont_(font_.Make(host.Dpi())) {
    Design(bounds, anchors);
}

void Label::SetText(const std::wstring& text) {
    if (text == text_) return;
    text_ = text;
    Invalidate();
    FitToText();
}

// The font is remade first, because FitToText measures with gdiFont_.
void Label::ScaleChanged() {
    gdiFont_ = font_.Make(Dpi());
    Invalidate();
    FitToText();
}

void Label::SetFont(const FontSpec& font) {
    font_ = font;
    gdiFont_ = font_.Make(Dpi());
    Invalidate();
    FitToText();
}

void Label::SetWordWrap(bool wrap) {
    wrap_ = wrap;
    Invalidate();
    FitToText();
}

void Label::SetAutoSize(AutoSize autoSize) {
    autoSize_ = autoSize;
    FitToText();
}

// Measuring and painting share these flags, so that the measured size is the one the text takes
// up. DT_NOPREFIX shows an ampersand as itself instead of underlining the next letter.
UINT Label::Format() const {
    return DT_NOPREFIX | DT_EXPANDTABS | (wrap_ ? DT_WORDBREAK : 0);
}

void Label::FitToText() {
    if (autoSize_ == AutoSize::Off || (autoSize_ == AutoSize::Width && wrap_)) return;
    MemoryDc dc;
    SelectIn font(dc.Get(), gdiFont_.Get());
    Bounds fitted = GetBounds();
    // DT_CALCRECT wraps to the width given here when words wrap, and works out only the height;
    // without wrapping the width starts at 0 and grows to the longest line.
    RECT extent = {0, 0, wrap_ ? fitted.Width : 0, 0};
    // An empty text is still a line high, as the text that replaces it will be.
    const std::wstring measured = text_.empty() ? L" " : text_;
    DrawTextW(dc.Get(), measured.c_str(), static_cast<int>(measured.size()), &extent,
              Format() | DT_CALCRECT);
    if (autoSize_ == AutoSize::Both) fitted.Height = extent.bottom - extent.top;
    // The blank measured for an empty text is there for its height only; the width becomes 0.
    if (!wrap_) fitted.Width = text_.empty() ? 0 : extent.right - extent.left;
    if (!(fitted == GetBounds())) SetBounds(fitted);
}

COLORREF Label::TextColor() const {
    return HighContrast() ? GetSysColor(COLOR_WINDOWTEXT) : font_.Color;
}

void Label::Paint(HDC dc) {
    if (text_.empty()) return;
    RECT area = ToRect(GetBounds());
    SelectIn font(dc, gdiFont_.Get());
    // Mode and colour are put back at the end, as the same dc may go on to serve other controls.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, TextColor());
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &area, Format());
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

HtmlLabel::HtmlLabel(ControlHost& host, const Bounds& bounds, unsigned anchors)
    : GraphicControl(host) {
    Design(bounds, anchors);
}

void HtmlLabel::SetText(const std::wstring& text) {
    text_ = text;
    Invalidate();
}

void HtmlLabel::SetFont(const FontSpec& font) {
    font_ = font;
    Invalidate();
}

// The style is built from the designed font on each paint and the dpi is handed to DrawMarkup, so
// no scaled font is kept that a change of scale would have to rebuild.
void HtmlLabel::Paint(HDC dc) {
    if (text_.empty()) return;
    markup::RunStyle base = BaseStyle(font_.Face.c_str(), font_.Height, font_.Color);
    base.Bold = font_.Bold;
    base.Italic = font_.Italic;
    base.Underline = font_.Underline;
    PieceColor color;
    if (HighContrast()) {
        // Every piece in the window's text colour, whatever colour its tag names.
        const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
        color = [text](const markup::RunStyle&) { return text; };
    }
    DrawMarkup(dc, text_, base, ToRect(GetBounds()), true, color, Dpi());
}

// The caption is still empty here, so the width is fitted to 0 until SetText gives it one.
WebLabel::WebLabel(ControlHost& host, const Bounds& bounds, unsigned anchors)
    : Label(host, bounds, anchors) {
    // Captions change at run time, in any language.
    SetAutoSize(AutoSize::Width);
}

void WebLabel::SetHotColor(COLORREF color) {
    hotColor_ = color;
    if (hot_) Invalidate();
}

// High contrast comes first, so there the link keeps the system's link colour under the mouse too.
COLORREF WebLabel::TextColor() const {
    if (HighContrast()) return GetSysColor(COLOR_HOTLIGHT);
    return hot_ ? hotColor_ : Label::TextColor();
}

// Looked up once and kept. These are shared system cursors, which must not be destroyed.
HCURSOR WebLabel::Cursor() const {
    // The hand cursor came with Windows 2000; before it, the arrow.
    static const HCURSOR cursor = [] {
        HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
        return hand ? hand : LoadCursor(nullptr, IDC_ARROW);
    }();
    return cursor;
}

void WebLabel::MouseEnter() {
    hot_ = true;
    Invalidate();
}

void WebLabel::MouseLeave() {
    hot_ = false;
    Invalidate();
}

void WebLabel::Click() {
    if (OnClick) OnClick();
}

// Without a name it returns false and leaves info untouched.
bool Picture::Describe(AccessibleInfo& info) const {
    if (accessibleName_.empty()) return false;
    info.Role = ROLE_SYSTEM_STATICTEXT;
    info.Name = accessibleName_;
    info.State = STATE_SYSTEM_READONLY;
    return true;
}

bool Label::Describe(AccessibleInfo& info) const {
    info.Role = ROLE_SYSTEM_STATICTEXT;
    info.Name = text_;
    info.State = STATE_SYSTEM_READONLY;
    return true;
}

bool HtmlLabel::Describe(AccessibleInfo& info) const {
    info.Role = ROLE_SYSTEM_STATICTEXT;
    info.Name = markup::PlainText(text_);
    info.State = STATE_SYSTEM_READONLY;
    return true;
}

bool WebLabel::Describe(AccessibleInfo& info) const {
    info.Role = ROLE_SYSTEM_LINK;
    info.Name = Text();
    info.DefaultAction = actionName_;
    info.State = STATE_SYSTEM_LINKED | (hot_ ? STATE_SYSTEM_HOTTRACKED : 0);
    return true;
}

}  // namespace controls
