/*
 * Shows or hides the help panel and gives the tool list the room that is left. ShowHideHelp
 * handles the user's choice, with link text and stored setting, while PlaceHelp does only the
 * layout, so ChangeScale can reuse it without touching the setting.
 */
#include "ui/main_window.h"

#include "ui/window_logic.h"

namespace ui {

using controls::Bounds;

void TfmWinUtilities::linkShowHideHelpClick() {
    ShowHideHelp(!imgInfo->Visible());
}

void TfmWinUtilities::SetListGeometry(int top, int height) {
    Bounds list = GridAppList->GetBounds();
    list.Top = top;
    list.Height = height;
    GridAppList->SetBounds(list);
}

void TfmWinUtilities::ShowHideHelp(bool isShow) {
    const wchar_t* const section = isShow ? L"WhatYouShouldKnow" : L"Main Buttons";
    // The link names what the next click does: "Hide" while help is shown, "Help" while it is
    // hidden.
    const wchar_t* const key = isShow ? L"Hide" : L"Help";
    linkShowHideHelp->SetText(Lang ? Lang->Read(section, key) : std::wstring());
    settings::WindowSettings::SetHelpHidden(!isShow);
    PlaceHelp(isShow);
}

void TfmWinUtilities::PlaceHelp(bool isShow) {
    const int linkHeight = linkShowHideHelp->GetBounds().Height;
    Bounds panel = agbHelp->GetBounds();
    const Bounds list = GridAppList->GetBounds();
    // The new geometry is worked out from the current bounds, so these must already fit the
    // current scale.
    const HelpGeometry now{panel.Top, panel.Height, list.Top, list.Height};
    imgInfo->SetVisible(isShow);
    lbHelp->SetVisible(isShow);
    lbInfoDescription->SetVisible(isShow);
    const HelpGeometry next =
        isShow ? ShowHelp(now, imgInfo->GetBounds().Height, lbInfoDescription->GetBounds().Height,
                          linkHeight, Dpi())
               : HideHelp(now, linkHeight, Dpi());
    panel.Height = next.PanelHeight;
    agbHelp->SetBounds(panel);
    // Top and height in one move: the list is resized (and its rows laid out) once.
    SetListGeometry(next.ListTop, next.ListHeight);
}

}  // namespace ui
