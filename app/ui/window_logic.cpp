#include "ui/window_logic.h"

namespace ui {

std::wstring UtilityCellText(const std::wstring& name, const std::wstring& tip, bool showTips) {
    std::wstring text = L"<font size=4><font color=\"#117700\">" + name + L"</font></font>";
    if (showTips)
        text += L"<font size=2><font color=\"#2d3e5b\"><br>" + tip + L"<br></font></font>";
    return text;
}

std::wstring CategoryCellText(const std::wstring& name) {
    return L"<font size=4>" + name + L"</font>";
}

std::wstring CategoryKey(int categoryIndex) {
    return L"GridCategories_" + std::to_wstring(categoryIndex);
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

HelpGeometry HideHelp(const HelpGeometry& now, int linkHeight) {
    HelpGeometry next = now;
    next.ListHeight = now.PanelHeight + now.ListHeight - linkHeight - 5;
    next.PanelHeight = linkHeight + 5;
    next.ListTop = next.PanelTop + next.PanelHeight + 3;
    return next;
}

HelpGeometry ShowHelp(const HelpGeometry& now, int iconHeight, int textHeight, int linkHeight) {
    HelpGeometry next = now;
    next.PanelHeight = iconHeight + textHeight + linkHeight + 7;
    next.ListTop = next.PanelTop + next.PanelHeight + 3;
    next.ListHeight = now.ListHeight - (next.PanelHeight - linkHeight - 5);
    return next;
}

}  // namespace ui
