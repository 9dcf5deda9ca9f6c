// The graphic controls: no window of their own; the host paints them in creation order, each
// over the ones before it and clipped to its bounds, and gives them the mouse.
#pragma once

#include "controls/control.h"
#include "controls/font_spec.h"
#include "controls/image.h"

#include <windows.h>

#include <functional>
#include <string>

namespace controls {

// A rectangle: a one-pixel outline in the pen colour around a fill. Decoration only: nothing
// in high contrast.
class Shape : public GraphicControl {
public:
    Shape(ControlHost& host, const Bounds& bounds, unsigned anchors = AnchorLeftTop);

    void SetColors(COLORREF pen, COLORREF fill);
    void Paint(HDC dc) override;
    void ScaleChanged() override { Invalidate(); }

private:
    COLORREF pen_ = 0x00000000;
    COLORREF fill_ = 0x00FFFFFF;
};

// A picture drawn with its transparency; nothing while it has none.
class Picture : public GraphicControl {
public:
    enum class Fit {
        TopLeft,  // at its own size, in the top left corner
        Center,   // at its own size, centred
        Stretch,  // scaled to fill the control
    };

    Picture(ControlHost& host, const Bounds& bounds, unsigned anchors = AnchorLeftTop);

    // With automatic sizing on, the control takes the picture's size, its top left staying.
    void SetImage(Image image);
    const Image& GetImage() const { return image_; }
    void SetFit(Fit fit);
    void SetAutoSize(bool autoSize);
    // A picture of words (a word mark) is read as the text it shows; one without is decoration.
    void SetAccessibleName(const std::wstring& name) { accessibleName_ = name; }
    // A background picture is decoration: it is left out in high contrast, icons and logos not.
    void SetBackground(bool background);
    void Paint(HDC dc) override;
    bool Describe(AccessibleInfo& info) const override;

protected:
    void FitToContent() override { FitToImage(); }

private:
    void FitToImage();

    Image image_;
    std::wstring accessibleName_;
    Fit fit_ = Fit::TopLeft;
    bool autoSize_ = false;
    bool background_ = false;
};

// Plain text on a transparent background, clipped to the control.
class Label : public GraphicControl {
public:
    Label(ControlHost& host, const Bounds& bounds, unsigned anchors = AnchorLeftTop);

    const std::wstring& Text() const { return text_; }
    void SetText(const std::wstring& text);
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font);
    // Long lines break at word ends within the control's width; otherwise only at line breaks.
    void SetWordWrap(bool wrap);
    // Fitting the control to its text whenever text, font or wrapping change; its top left
    // stays. Width fits the width to the longest line (nothing while words wrap, as the width
    // is what they wrap to); Both fits the height as well.
    enum class AutoSize { Off, Width, Both };
    void SetAutoSize(AutoSize autoSize);
    // On fits both width and height.
    void SetAutoSize(bool autoSize) { SetAutoSize(autoSize ? AutoSize::Both : AutoSize::Off); }
    void Paint(HDC dc) override;
    bool Describe(AccessibleInfo& info) const override;
    void ScaleChanged() override;

protected:
    virtual COLORREF TextColor() const;
    void FitToContent() override { FitToText(); }

private:
    UINT Format() const;
    void FitToText();

    std::wstring text_;
    FontSpec font_;
    controls::Font gdiFont_;
    bool wrap_ = false;
    AutoSize autoSize_ = AutoSize::Off;
};

// Markup text (<b>, <i>, <u>, <font size= color=>, <br>) wrapped to the control's width; the
// font gives the base face, height and colour.
class HtmlLabel : public GraphicControl {
public:
    HtmlLabel(ControlHost& host, const Bounds& bounds, unsigned anchors = AnchorLeftTop);

    const std::wstring& Text() const { return text_; }
    void SetText(const std::wstring& text);
    void SetFont(const FontSpec& font);
    void Paint(HDC dc) override;
    bool Describe(AccessibleInfo& info) const override;
    void ScaleChanged() override { Invalidate(); }

private:
    std::wstring text_;
    FontSpec font_;
};

// A link: a label whose width follows its caption, which shows the hand over it, takes the hot
// colour under the mouse and raises OnClick when clicked. Its height stays as designed, so that
// the layout built on it holds whatever face the system puts in place of a missing one.
class WebLabel : public Label {
public:
    WebLabel(ControlHost& host, const Bounds& bounds, unsigned anchors = AnchorLeftTop);

    void SetHotColor(COLORREF color);
    bool IsHot() const { return hot_; }
    std::function<void()> OnClick;
    // The name a screen reader gives the link's action.
    void SetActionName(const std::wstring& action) { actionName_ = action; }

    HCURSOR Cursor() const override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Click() override;
    bool Describe(AccessibleInfo& info) const override;
    bool TakesFocus() const override { return true; }

protected:
    COLORREF TextColor() const override;

private:
    std::wstring actionName_ = L"Jump";
    COLORREF hotColor_ = 0x00FF0000;  // pure blue
    bool hot_ = false;
};

}  // namespace controls
