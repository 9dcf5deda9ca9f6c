#include "ui/main_window.h"

#include "catalogue/launch.h"
#include "catalogue/system_folders.h"
#include "controls/markup.h"

namespace markup = controls::markup;
#include "suite/suite.h"
#include "ui/window_logic.h"

namespace ui {

void TfmWinUtilities::btWinProgsRunClick() {
    const int row = GridAppList->CurrentRow();
    // No row, or none listed yet (the start went straight to the Control Panel row).
    if (row < 0 || row >= static_cast<int>(listed_.size())) return;
    const int number = listed_[row];
    const std::wstring& name = texts_.Name(number);
    if (number == 0) {  // the Control Panel, found
        SendOrReport(catalogue::ControlPanelRequest(Handle()), name);
        return;
    }
    // The file may have come or gone since the list was filled: look again.
    if (!LookForTool(number)) {
        // Nothing would start: say why, rather than leave the user waiting.
        controls::ReportError(Handle(),
                              markup::PlainText(name) + L"\n\n" +
                                                  texts_.Reason(ToolStateOf(number).Reason) +
                                                  L".");
        return;
    }
    // Each row starts as its tool's entry says, wherever it is listed: a result exactly as from
    // its own category. The prefixes are those the list was filled with; WOW64 and the Windows
    // folder are asked now.
    const catalogue::UtilityEntry& entry = catalogue::Utilities()[number - 1];
    catalogue::ToolContext tool;
    tool.Owner = Handle();
    tool.Folders = folders_.Folders;
    tool.WindowsFolder = catalogue::WindowsFolder();
    tool.IsWow64 = suite::IsWow64();
    tool.AliasFolder = folders_.AliasFolder;
    auto start = [&] {
        if (auto request = catalogue::ToolRequest(entry, ToolStateOf(number).How, tool))
            SendOrReport(*request, name);
    };
    // A start through the hidden shell is not guarded: its failure reaches the general error
    // report. A plain or console start drops its failure, as the suite's other modules do.
    if (entry.Rule == catalogue::LaunchRule::HiddenShell) {
        start();
        return;
    }
    try {
        start();
    } catch (const std::exception&) {  // dropped, as said above
    }
}

void TfmWinUtilities::SendOrReport(const catalogue::ShellRequest& request,
                                   const std::wstring& name) {
    const int result = shell_.Send(request);
    if (result > 32) return;
    controls::ReportError(Handle(), FillIn(texts_.NotStarted(), markup::PlainText(name),
                                           catalogue::ShellErrorText(result)));
}

}  // namespace ui
