/*
 * Runs the tool search: a shortcut moves focus to the search box, text changes there replace the
 * tool list with matches, and Escape brings back the earlier view. The finding_ flag marks a
 * search in progress, and saved_ holds the view from before it.
 */
#include "ui/main_window.h"

#include "controls/markup.h"

namespace markup = controls::markup;

namespace ui {

bool TfmWinUtilities::TranslateShortcut(const MSG& message) {
    if (message.message != WM_KEYDOWN || !edFindTool || !edFindTool->Handle()) return false;
    if (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)) return false;
    // Alt must be up because AltGr arrives as Ctrl+Alt, so AltGr+F stays ordinary typing.
    const bool find =
        message.wParam == VK_F3 ||
        (message.wParam == 'F' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0);
    if (!find) return false;
    SetFocus(edFindTool->Handle());
    edFindTool->SelectAll();
    return true;
}

void TfmWinUtilities::FindChanged() {
    if (settingFindText_ || !Lang) return;
    const std::wstring query = edFindTool->Text();
    if (query.find_first_not_of(L' ') == std::wstring::npos) {
        if (finding_) EndFind(true);
        return;
    }
    // ReadToolTexts marks the index stale; it is rebuilt here at the next query, not at each
    // reading.
    if (findIndexStale_) {
        findIndex_.Clear();
        for (int n = 0; n < texts_.Count(); ++n) {
            // What opens instead finds the tool too.
            findIndex_.Add(n, texts_.PlainName(n), texts_.PlainTip(n),
                           texts_.Keywords(n) + L" " + markup::PlainText(texts_.Instead(n)));
        }
        findIndexStale_ = false;
    }
    // Only the first query of a search saves the view: going from "d" to "di" must not overwrite
    // it with result rows.
    if (!finding_) {
        saved_.CategoryRow = GridCategories->CurrentRow();
        saved_.ToolRow = GridAppList->CurrentRow();
        saved_.Scroll = GridAppList->ScrollPos();
        saved_.RunShown = btWinProgsRun->Visible();
        finding_ = true;
        GridCategories->ClearSelection();
    }
    ShowTools(findIndex_.Find(query), true);
    GridAppList->SelectRows(0, 1);
}

bool TfmWinUtilities::FindKey(WPARAM key) {
    switch (key) {
        case VK_ESCAPE:
            if (!finding_ && edFindTool->Text().empty()) return false;
            EndFind(true);
            return true;
        case VK_RETURN:
            // The first result, or the one the list shows as current.
            if (!finding_ || listed_.empty()) return true;
            btWinProgsRunClick();
            return true;
        case VK_DOWN:
            if (!finding_ || listed_.empty()) return false;
            SetFocus(GridAppList->Handle());
            return true;
    }
    return false;
}

void TfmWinUtilities::EndFind(bool restoreView) {
    finding_ = false;
    // While this is set FindChanged returns at once, so clearing the box cannot start another
    // search or end.
    settingFindText_ = true;
    edFindTool->SetText(L"");
    settingFindText_ = false;
    // GridCategoriesClick passes false, since it refills the list with the chosen category itself.
    if (!restoreView || !Lang) return;
    GridCategories->SelectRows(saved_.CategoryRow, 1);
    Refill(shownCategory_, Lang->Snapshot());
    GridAppList->SelectRows(saved_.ToolRow, 1);
    GridAppList->ScrollToOffset(saved_.Scroll);
    // Comes last because GridAppListSelectCell turns the button on whenever it runs.
    btWinProgsRun->SetEnabled(saved_.RunShown);
    btWinProgsRun->SetVisible(saved_.RunShown);
}

}  // namespace ui
