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

std::optional<ShellRequest> LaunchRequest(const LaunchContext& context) {
    if (context.Row < 0 || context.ExecList == nullptr) return std::nullopt;
    const auto row = static_cast<std::size_t>(context.Row);
    if (row >= context.ExecList->size()) return std::nullopt;
    const std::wstring& command = (*context.ExecList)[row];

    ShellRequest request;
    request.Owner = context.Owner;
    request.Verb = L"open";

    const RuleDecision decision = DecideRule(context.CategoryIndex, context.Row);
    switch (decision.Rule) {
        case LaunchRule::HiddenShell:
            // Under WOW64 only the 64-bit cmd reaches the 64-bit tool behind the bare name.
            request.File = context.IsWow64 ? context.WindowsFolder + L"\\Sysnative\\cmd.exe"
                                           : std::wstring(L"cmd.exe");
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

ShellRequest ControlPanelRequest(void* owner) {
    ShellRequest request;
    request.Owner = owner;
    request.Verb = L"open";
    request.File = L"control.exe";
    request.ShowCommand = ShowShow;
    return request;
}

}  // namespace catalogue
