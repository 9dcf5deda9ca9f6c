// What the main window decides, kept apart from the Win32 code that carries it out.
#pragma once

#include "controls/scale.h"

#include <string>

namespace ui {

// The cell text of a utility row: the name in 14-point green, and with tips its tip in 10-point
// slate on the next line, closed by one more line break.
std::wstring UtilityCellText(const std::wstring& name, const std::wstring& tip, bool showTips);

// A utility row that may be a find result, or a tool missing from this computer.
struct ToolCell {
    std::wstring Name, Tip;
    bool ShowTip = true;
    std::wstring Category;  // a find result names its category; empty in a category's list
    std::wstring Missing;   // why the tool itself cannot start here; empty when it can
    std::wstring Instead;   // what opens in its place; empty when the tool itself starts
};
// A tool that is there, in its category's list, reads exactly as UtilityCellText. A find result
// adds its category after the name, small and grey; a tool with nothing to start is grey, with
// the reason in italics under its tip (tips on or off); one that opens something else in its
// place keeps its colours, with the reason (if any) and what opens instead in italics.
std::wstring ToolCellText(const ToolCell& cell);

// A message from one text with places for its parts, so that each language orders and inflects
// them its own way: the first %1 and the first %2 stand for first and second, in one pass (a
// part that holds "%2" stays as it is, and so do further places, so that a language file cannot
// make a message of thousands of names). A text with no %1 is an older language file's bare
// phrase: "first phrase: second".
std::wstring FillIn(const std::wstring& text, const std::wstring& first,
                    const std::wstring& second);

// The cell text of a category row.
std::wstring CategoryCellText(const std::wstring& name);

// The language key of a category row: "GridCategories_" and its index.
std::wstring CategoryKey(int categoryIndex);

// Column 2 of each list takes the list's outer width less the other columns and a margin, all
// drawn at dpi.
constexpr int CategoryNameColumnWidth(int listWidth, int dpi = controls::DesignDpi) {
    return listWidth - controls::Scaled(52, dpi);
}
constexpr int UtilityTextColumnWidth(int listWidth, int dpi = controls::DesignDpi) {
    return listWidth - controls::Scaled(72, dpi);
}

// The logo resource for a Windows generation; empty (matching nothing) for any other value.
std::wstring LogoResourceName(int generation);
// The title's face: the light face from Windows 7 on.
std::wstring TitleFace(int generation);

// The help panel's two states. Heights and tops are those of the moment the switch runs, in
// pixels at dpi; the gaps between them are designed ones, scaled.
struct HelpGeometry {
    int PanelTop, PanelHeight;
    int ListTop, ListHeight;
};
HelpGeometry HideHelp(const HelpGeometry& now, int linkHeight, int dpi = controls::DesignDpi);
HelpGeometry ShowHelp(const HelpGeometry& now, int iconHeight, int textHeight, int linkHeight,
                      int dpi = controls::DesignDpi);

}  // namespace ui
