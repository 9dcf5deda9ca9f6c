#include "ui/main_window.h"

#include "catalogue/running_windows.h"
#include "catalogue/system_folders.h"
#include "suite/suite.h"
#include "ui/window_logic.h"

#include <algorithm>

namespace ui {

namespace {

// Suspends a list's repainting for a scope, whatever leaves it.
class UpdateBracket {
public:
    explicit UpdateBracket(controls::Grid& grid) : grid_(grid) { grid_.BeginUpdate(); }
    ~UpdateBracket() { grid_.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    controls::Grid& grid_;
};

}  // namespace

void TfmWinUtilities::GridCategoriesClick() {
    const int r = GridCategories->CurrentRow();
    if (r >= catalogue::ControlPanelCategory) {
        // The list stays as it was, results of a find included.
        if (finding_) GridCategories->ClearSelection();
        SendOrReport(catalogue::ControlPanelRequest(Handle()),
                     texts_.Category(catalogue::ControlPanelCategory));
        return;
    }
    // Choosing a category ends a find: the list shows the choice, not what was shown before.
    if (finding_) EndFind(false);
    if (!Reg || !Lang) return;
    Reg->SetCategory(r);
    // The file as it is at this refill, read once rather than opened again for every text.
    Refill(r, Lang->Snapshot());
}

void TfmWinUtilities::GridCategoriesKeyPress(wchar_t& key) {
    if (key == 13 && GridCategories->OnClick) GridCategories->OnClick();
}

void TfmWinUtilities::GridAppListSelectCell(int, int, bool& canSelect) {
    btWinProgsRun->SetEnabled(true);
    btWinProgsRun->SetVisible(true);
    canSelect = true;
}

void TfmWinUtilities::GridAppListDblClick() {
    btWinProgsRun->Click();
}

void TfmWinUtilities::GridAppListKeyPress(wchar_t& key) {
    if (key == 13 && GridAppList->OnDoubleClick) GridAppList->OnDoubleClick();
}

void TfmWinUtilities::GridAppListResize() {
    UpdateBracket bracket(*GridAppList);
    SetToolColumns();
    GridAppList->AutoSizeRows(0);
}

void TfmWinUtilities::SetListColumns(controls::Grid& list, int textWidth) {
    list.SetColumnWidth(0, Pixels(10));
    list.SetColumnWidth(1, Pixels(37));
    list.SetColumnWidth(2, textWidth);
}

void TfmWinUtilities::SetCategoryColumns() {
    SetListColumns(*GridCategories,
                   CategoryNameColumnWidth(GridCategories->GetBounds().Width, Dpi()));
}

void TfmWinUtilities::SetToolColumns() {
    SetListColumns(*GridAppList, UtilityTextColumnWidth(GridAppList->GetBounds().Width, Dpi()));
}

void TfmWinUtilities::Refill(int category, const settings::IniText& texts) {
    // A file unchanged since its texts were read gives the same texts, so they are kept (reading
    // them was a third of a refill's own work); a changed file is read again. The plain texts
    // are let go either way, so that memory follows what is listed.
    ReadFolders();
    if (!texts_.ReadFrom(texts))
        ReadToolTexts(texts);  // a new reading starts without plain texts
    else
        texts_.ForgetPlain();
    ExecList = catalogue::CategoryCommands(category, folders_.Folders, folders_.WindowsFolder);
    shownCategory_ = category;
    const int first = catalogue::FirstCatalogueNumber(category);
    std::vector<int> numbers;
    for (int i = 0; i < static_cast<int>(ExecList.size()); ++i) numbers.push_back(first + i);
    ShowTools(numbers, false);
}

void TfmWinUtilities::ReadFolders() {
    folders_.IsWow64 = suite::IsWow64();
    folders_.WindowsFolder = catalogue::WindowsFolder();
    folders_.Folders = catalogue::ComputePrefixes(folders_.IsWow64, folders_.WindowsFolder,
                                                  catalogue::ProgramFilesFolder());
    if (toolStates_.size() != catalogue::UtilityCount + 1)
        toolStates_.assign(catalogue::UtilityCount + 1, std::nullopt);
}

void TfmWinUtilities::ReadToolTexts(const settings::IniText& texts) {
    texts_.Read(texts);
    findIndexStale_ = true;
    if (edFindTool) edFindTool->SetCueText(texts_.FindCue());
}

void TfmWinUtilities::ShowTools(const std::vector<int>& numbers, bool results) {
    // Bracketed from the start: emptying the list first would hide its scroll bar and the
    // refill show it again, two frame changes each time.
    UpdateBracket bracket(*GridAppList);
    GridAppList->Clear();
    GridAppList->SetRowCount(1);
    listed_ = numbers;
    if (results) {
        // Each result keeps its own command, as its category composes it.
        ExecList.clear();
        for (int number : numbers)
            ExecList.push_back(number == 0 ? std::wstring(L"control.exe")
                                           : catalogue::ComposeCommand(
                                                 catalogue::Utilities()[number - 1],
                                                 folders_.Folders, folders_.WindowsFolder));
    }
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
        const int number = numbers[i];
        const ToolRow row =
            MakeToolRow(texts_, number, ToolStateOf(number), results, isShowDetailedTips);
        GridAppList->AddRow();
        GridAppList->SetCellText(2, i, row.Cell);
        if (number > 0)
            GridAppList->SetCellPicture(1, i, catalogue::IconIndex(number),
                                        controls::CellHAlign::Center, controls::CellVAlign::Top);
        GridAppList->SetRowText(i, row.Name, row.Description);
    }
    GridAppList->SetRowCount(GridAppList->RowCount() - 1);
    GridAppList->AutoSizeRows(0);
    const bool unknown = std::any_of(listed_.begin(), listed_.end(), [this](int n) {
        return n > 0 && n < static_cast<int>(toolStates_.size()) && !toolStates_[n];
    });
    if (unknown) ScheduleCheck(false);
}

catalogue::ToolState TfmWinUtilities::ToolStateOf(int number) const {
    if (number < 1 || number >= static_cast<int>(toolStates_.size()) || !toolStates_[number])
        return catalogue::ToolState{};
    return *toolStates_[number];
}

void TfmWinUtilities::ScheduleCheck(bool again) {
    checkAgain_ = checkAgain_ || again;
    if (Handle()) SetTimer(Handle(), CheckToolsTimer, USER_TIMER_MINIMUM, nullptr);
}

void TfmWinUtilities::CheckListedTools(bool again) {
    bool changed = false;
    for (int number : listed_) {
        if (number < 1 || number >= static_cast<int>(toolStates_.size())) continue;
        if (!again && toolStates_[number]) continue;
        const catalogue::ToolState shown = ToolStateOf(number);  // as the list shows it
        LookForTool(number);
        changed = ToolStateOf(number) != shown || changed;
    }
    if (!changed) return;
    // Filled again as it is, where it is.
    const int current = GridAppList->CurrentRow();
    const int scroll = GridAppList->ScrollPos();
    const std::vector<int> numbers = listed_;
    ShowTools(numbers, finding_);
    GridAppList->SelectRows(current, 1);
    GridAppList->ScrollToOffset(scroll);
}

bool TfmWinUtilities::LookForTool(int number) {
    if (number < 1 || number >= static_cast<int>(toolStates_.size())) return true;
    if (!windows_) {
        windows_ = catalogue::RunningWindows();
        folders_.AliasFolder = catalogue::AppAliasFolder();
    }
    const catalogue::UtilityEntry& entry = catalogue::Utilities()[number - 1];
    toolStates_[number] = catalogue::DecideTool(
        entry, *windows_, catalogue::LookForFiles(entry, folders_, catalogue::LookAtFile));
    return toolStates_[number]->How != catalogue::Route::None;
}

void TfmWinUtilities::ForgetUnlistedTools() {
    for (size_t n = 1; n < toolStates_.size(); ++n)
        if (std::find(listed_.begin(), listed_.end(), static_cast<int>(n)) == listed_.end())
            toolStates_[n].reset();
}

}  // namespace ui
