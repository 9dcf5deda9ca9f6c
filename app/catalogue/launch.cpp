#include "launch.h"

#include <cstddef>

namespace catalogue {

bool ShellRequest::operator==(const ShellRequest& other) const {
    return Owner == other.Owner && Verb == other.Verb && File == other.File &&
           Parameters == other.Parameters && ShowCommand == other.ShowCommand;
}

RuleDecision DecideRule(int categoryIndex, int row) {
    // The Control Panel row holds no utilities, so Find also covers a launch made while it is
    // selected and the list still shows another category.
    const UtilityEntry* entry = Find(categoryIndex, row);
    if (entry == nullptr) return {LaunchRule::PlainOpen, std::wstring()};
    if (entry->Rule == LaunchRule::ConsoleShell)
        return {LaunchRule::ConsoleShell, entry->ConsoleParameters};
    return {entry->Rule, std::wstring()};
}

namespace {

ShellRequest RuleRequest(const RuleDecision& decision, const std::wstring& command, void* owner,
                         bool isWow64, const std::wstring& windowsFolder) {
    ShellRequest request;
    request.Owner = owner;
    request.Verb = L"open";
    switch (decision.Rule) {
        case LaunchRule::HiddenShell:
            // Under WOW64 only the 64-bit cmd reaches the 64-bit tool behind the bare name.
            request.File =
                isWow64 ? windowsFolder + L"\\Sysnative\\cmd.exe" : std::wstring(L"cmd.exe");
            request.Parameters = L"/c " + command;
            request.ShowCommand = ShowHide;
            break;
        case LaunchRule::ConsoleShell:
            request.File = command;
            request.Parameters = decision.ConsoleParameters;
            request.ShowCommand = ShowShow;
            break;
        case LaunchRule::PlainOpen:
            request.File = command;
            request.ShowCommand = ShowShow;
            break;
    }
    return request;
}

ShellRequest SuccessorRequest(const Successor& instead, const ToolContext& context) {
    ShellRequest request;
    request.Owner = context.Owner;
    request.Verb = L"open";
    request.ShowCommand = ShowShow;
    switch (instead.Kind) {
        case SuccessorKind::App:
            // The Windows folder's explorer.exe: no search, and no redirection under WOW64.
            request.File = context.WindowsFolder + L"\\explorer.exe";
            request.Parameters = std::wstring(L"shell:AppsFolder\\") + instead.Target;
            break;
        case SuccessorKind::Program:
            request.File = context.Folders.SystemPrefix + instead.Target;
            break;
        case SuccessorKind::Console:
            request.File = context.Folders.SystemPrefix + L"cmd.exe";
            request.Parameters = instead.Target;
            break;
        case SuccessorKind::Uri:
        case SuccessorKind::None:
            request.File = instead.Target;
            break;
    }
    return request;
}

}  // namespace

std::optional<ShellRequest> LaunchRequest(const LaunchContext& context) {
    if (context.Row < 0 || context.ExecList == nullptr) return std::nullopt;
    const auto row = static_cast<std::size_t>(context.Row);
    if (row >= context.ExecList->size()) return std::nullopt;
    return RuleRequest(DecideRule(context.CategoryIndex, context.Row), (*context.ExecList)[row],
                       context.Owner, context.IsWow64, context.WindowsFolder);
}

std::optional<ShellRequest> ToolRequest(const UtilityEntry& entry, Route route,
                                        const ToolContext& context) {
    switch (route) {
        case Route::Own:
            return RuleRequest(DecideRule(entry.CategoryIndex, entry.CategoryRow),
                               ComposeCommand(entry, context.Folders, context.WindowsFolder),
                               context.Owner, context.IsWow64, context.WindowsFolder);
        case Route::Alias: {
            const std::wstring alias = AliasFile(entry, context.AliasFolder);
            if (alias.empty()) return std::nullopt;
            ShellRequest request;
            request.Owner = context.Owner;
            request.Verb = L"open";
            request.File = alias;
            request.ShowCommand = ShowShow;
            return request;
        }
        case Route::Successor:
            if (entry.Instead.Kind == SuccessorKind::None) return std::nullopt;
            return SuccessorRequest(entry.Instead, context);
        case Route::None:
            break;
    }
    return std::nullopt;
}

ShellRequest ControlPanelRequest(void* owner) {
    ShellRequest request;
    request.Owner = owner;
    request.Verb = L"open";
    request.File = L"control.exe";
    request.ShowCommand = ShowShow;
    return request;
}

}  // namespace catalogue
