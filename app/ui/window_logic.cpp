#include "ui/window_logic.h"

#include "common/decimal_text.h"

namespace ui {

std::wstring UtilityCellText(const std::wstring& name, const std::wstring& tip, bool showTips) {
    std::wstring text = L"<font size=4><font color=\"#117700\">" + name + L"</font></font>";
    if (showTips)
        text += L"<font size=2><font color=\"#2d3e5b\"><br>" + tip + L"<br></font></font>";
    return text;
}

std::wstring ToolCellText(const ToolCell& cell) {
    if (cell.Category.empty() && cell.Missing.empty() && cell.Instead.empty())
        return UtilityCellText(cell.Name, cell.Tip, cell.ShowTip);
    const bool muted = !cell.Missing.empty() && cell.Instead.empty();
    const wchar_t* const nameColor = muted ? L"#8a8a8a" : L"#117700";
    const wchar_t* const tipColor = muted ? L"#8a8a8a" : L"#2d3e5b";
    std::wstring text = L"<font size=4><font color=\"" + std::wstring(nameColor) + L"\">" +
                        cell.Name + L"</font></font>";
    if (!cell.Category.empty())
        text +=
            L"<font size=2><font color=\"#6d6d6d\">  \u00b7  " + cell.Category + L"</font></font>";
    std::wstring below;
    if (cell.ShowTip) below += L"<br>" + cell.Tip;
    if (!cell.Missing.empty()) below += L"<br><i>" + cell.Missing + L"</i>";
    if (!cell.Instead.empty()) below += L"<br><i>" + cell.Instead + L"</i>";
    if (!below.empty())
        text += L"<font size=2><font color=\"" + std::wstring(tipColor) + L"\">" + below +
                L"<br></font></font>";
    return text;
}

std::wstring FillIn(const std::wstring& text, const std::wstring& first,
                    const std::wstring& second) {
    if (text.find(L"%1") == std::wstring::npos) return first + L" " + text + L": " + second;
    std::wstring out;
    bool firstDone = false, secondDone = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool place = text[i] == L'%' && i + 1 < text.size();
        if (place && text[i + 1] == L'1' && !firstDone) {
            out += first;
            firstDone = true;
            ++i;
        } else if (place && text[i + 1] == L'2' && !secondDone) {
            out += second;
            secondDone = true;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::wstring CategoryCellText(const std::wstring& name) {
    return L"<font size=4>" + name + L"</font>";
}

std::wstring CategoryKey(int categoryIndex) {
    return L"GridCategories_" + DecimalText(categoryIndex);
}

std::wstring LogoResourceName(int generation) {
    switch (generation) {
        case 1:
            return L"ovxp";
        case 2:
            return L"ovvister";
        case 3:
            return L"ov7";
    }
    return std::wstring();
}

std::wstring TitleFace(int generation) {
    return generation >= 3 ? L"Segoe UI Light" : L"Segoe UI";
}

HelpGeometry HideHelp(const HelpGeometry& now, int linkHeight, int dpi) {
    const int under = controls::Scaled(5, dpi), gap = controls::Scaled(3, dpi);
    // The list's bottom stays where it is, to the pixel, whatever the rounding of the scale.
    HelpGeometry next = now;
    next.PanelHeight = linkHeight + under;
    next.ListTop = next.PanelTop + next.PanelHeight + gap;
    next.ListHeight = now.ListTop + now.ListHeight - next.ListTop;
    return next;
}

HelpGeometry ShowHelp(const HelpGeometry& now, int iconHeight, int textHeight, int linkHeight,
                      int dpi) {
    const int gap = controls::Scaled(3, dpi);
    HelpGeometry next = now;
    next.PanelHeight = iconHeight + textHeight + linkHeight + controls::Scaled(7, dpi);
    next.ListTop = next.PanelTop + next.PanelHeight + gap;
    next.ListHeight = now.ListTop + now.ListHeight - next.ListTop;
    return next;
}

}  // namespace ui
