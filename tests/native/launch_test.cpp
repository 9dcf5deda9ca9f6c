#include "catalogue/launch.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace catalogue {

// Readable failure messages; the texts here are plain ASCII.
void PrintTo(const ShellRequest& request, std::ostream* os) {
    const auto narrow = [](const std::wstring& text) {
        std::string out;
        for (wchar_t c : text) out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
        return out;
    };
    *os << "{owner " << request.Owner << ", \"" << narrow(request.Verb) << "\", \""
        << narrow(request.File) << "\", "
        << (request.Parameters ? "\"" + narrow(*request.Parameters) + "\"" : std::string("none"))
        << ", show " << request.ShowCommand << "}";
}

}  // namespace catalogue

namespace {

using catalogue::LaunchRule;
using catalogue::ShellRequest;

const std::wstring WindowsFolder = L"C:\\Windows";

std::string Trace(int category, int row) {
    return "category " + std::to_string(category) + ", row " + std::to_string(row);
}

struct RulePair {
    int Category;
    int Row;
    LaunchRule Rule;
    const wchar_t* ConsoleParameters;
};

// Every pair that does not open plainly.
const RulePair NonPlainPairs[] = {
    {1, 5, LaunchRule::HiddenShell, L""},
    {3, 0, LaunchRule::HiddenShell, L""},
    {0, 3, LaunchRule::HiddenShell, L""},
    {4, 1, LaunchRule::HiddenShell, L""},
    {5, 7, LaunchRule::HiddenShell, L""},
    {5, 9, LaunchRule::HiddenShell, L""},
    {5, 10, LaunchRule::HiddenShell, L""},
    {5, 15, LaunchRule::HiddenShell, L""},
    {2, 3, LaunchRule::ConsoleShell, L"/k chkdsk.exe"},
    {3, 1, LaunchRule::ConsoleShell, L"/k sfc.exe/scannow"},
    {3, 3, LaunchRule::ConsoleShell, L"/k convert.exe/?"},
    {3, 4, LaunchRule::ConsoleShell, L"/k icacls.exe /?"},
    {3, 5, LaunchRule::ConsoleShell, L"/k fc.exe/?"},
    {3, 6, LaunchRule::ConsoleShell, L"/k makecab.exe"},
    {4, 7, LaunchRule::ConsoleShell, L"/k ping.exe/?"},
    {4, 8, LaunchRule::ConsoleShell, L"/k route.exe/?"},
    {4, 9, LaunchRule::ConsoleShell, L"/k nslookup.exe/?"},
    {4, 10, LaunchRule::ConsoleShell, L"/k finger.exe/?"},
    {4, 11, LaunchRule::ConsoleShell, L"/k netstat.exe/?"},
    {4, 12, LaunchRule::ConsoleShell, L"/k at.exe/?"},
    {4, 13, LaunchRule::ConsoleShell, L"/k net.exe"},
};

TEST(DecideRule, NonPlainPairs) {
    for (const RulePair& pair : NonPlainPairs) {
        SCOPED_TRACE(Trace(pair.Category, pair.Row));
        const catalogue::RuleDecision decision = catalogue::DecideRule(pair.Category, pair.Row);
        EXPECT_EQ(decision.Rule, pair.Rule);
        EXPECT_EQ(decision.ConsoleParameters, pair.ConsoleParameters);
    }
}

TEST(DecideRule, EveryOtherPairOpensPlainly) {
    const int unlisted[][2] = {
        {0, 0},
        {0, 16},
        {0, 25},
        {1, 0},
        {2, 4},
        {3, 2},
        {4, 0},
        {4, 6},
        {5, 8},
        {5, 17},
        // Beyond a category, outside the list, and the Control Panel row.
        {0, 26},
        {3, 7},
        {4, 14},
        {5, 18},
        {0, -1},
        {-1, 0},
        {7, 3},
        {catalogue::ControlPanelCategory, 0},
        {catalogue::ControlPanelCategory, 1},
        {catalogue::ControlPanelCategory, 7},
    };
    for (const auto& pair : unlisted) {
        SCOPED_TRACE(Trace(pair[0], pair[1]));
        const catalogue::RuleDecision decision = catalogue::DecideRule(pair[0], pair[1]);
        EXPECT_EQ(decision.Rule, LaunchRule::PlainOpen);
        EXPECT_EQ(decision.ConsoleParameters, L"");
    }

    // And over the whole catalogue: exactly the listed pairs are not plain.
    int plain = 0;
    for (const catalogue::UtilityEntry& entry : catalogue::Utilities()) {
        bool listed = false;
        for (const RulePair& pair : NonPlainPairs)
            listed =
                listed || (pair.Category == entry.CategoryIndex && pair.Row == entry.CategoryRow);
        if (!listed) {
            SCOPED_TRACE(Trace(entry.CategoryIndex, entry.CategoryRow));
            EXPECT_EQ(catalogue::DecideRule(entry.CategoryIndex, entry.CategoryRow).Rule,
                      LaunchRule::PlainOpen);
            ++plain;
        }
    }
    EXPECT_EQ(plain, 58);
}

ShellRequest Request(void* owner, const wchar_t* file, std::optional<std::wstring> parameters,
                     int show) {
    ShellRequest request;
    request.Owner = owner;
    request.Verb = L"open";
    request.File = file;
    request.Parameters = std::move(parameters);
    request.ShowCommand = show;
    return request;
}

TEST(LaunchRequest, OneRequestPerRule) {
    int window = 0;
    void* const owner = &window;
    const std::nullopt_t none = std::nullopt;
    const wchar_t* const sysnativeCmd = L"C:\\Windows\\Sysnative\\cmd.exe";

    struct Case {
        bool IsWow64;
        int Category;
        int Row;
        ShellRequest Expected;
    };
    const Case cases[] = {
        {false, 0, 3, Request(owner, L"cmd.exe", L"/c regedit.exe", 0)},
        {true, 0, 3, Request(owner, sysnativeCmd, L"/c regedit.exe", 0)},
        {true, 3, 0,
         Request(owner, sysnativeCmd, L"/c C:\\Windows\\System32\\migwiz\\migwiz.exe", 0)},
        {false, 3, 0,
         Request(owner, L"cmd.exe", L"/c C:\\Windows\\System32\\migwiz\\migwiz.exe", 0)},
        {true, 1, 5, Request(owner, sysnativeCmd, L"/c secpol.msc", 0)},
        {false, 5, 15, Request(owner, L"cmd.exe", L"/c wmimgmt.msc", 0)},
        {true, 4, 7, Request(owner, sysnativeCmd, L"/k ping.exe/?", 5)},
        {false, 4, 7, Request(owner, L"cmd.exe", L"/k ping.exe/?", 5)},
        {true, 3, 4, Request(owner, sysnativeCmd, L"/k icacls.exe /?", 5)},
        {false, 4, 13, Request(owner, L"cmd.exe", L"/k net.exe", 5)},
        {true, 0, 16, Request(owner, sysnativeCmd, none, 5)},
        {false, 0, 16, Request(owner, L"cmd.exe", none, 5)},
        {true, 0, 0, Request(owner, L"perfmon.msc", none, 5)},
        {false, 0, 0, Request(owner, L"perfmon.msc", none, 5)},
        {true, 4, 0,
         Request(owner, L"C:\\Program Files\\Internet Explorer\\iexplore.exe", none, 5)},
        {false, 5, 17, Request(owner, L"wscript.exe", none, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Trace(c.Category, c.Row) + (c.IsWow64 ? ", WOW64" : ", 32-bit"));
        const std::vector<std::wstring> execList = catalogue::CategoryCommands(
            c.Category, catalogue::ComputePrefixes(c.IsWow64, WindowsFolder, L"C:\\Program Files"),
            WindowsFolder);
        catalogue::LaunchContext context;
        context.Owner = owner;
        context.CategoryIndex = c.Category;
        context.Row = c.Row;
        context.ExecList = &execList;
        context.IsWow64 = c.IsWow64;
        context.WindowsFolder = WindowsFolder;
        EXPECT_EQ(catalogue::LaunchRequest(context), std::optional<ShellRequest>(c.Expected));
    }
}

TEST(LaunchRequest, UsesTheRowsCommandAndTheFolderOfTheMoment) {
    int window = 0;
    // A list built by a refill under another Windows folder; the hidden shell comes from the
    // folder given at launch, the command from the list.
    const std::vector<std::wstring> execList = {L"a", L"b", L"c", L"D:\\WINNT\\tool.exe"};
    struct Case {
        bool IsWow64;
        int Category;
        int Row;
        ShellRequest Expected;
    };
    const Case cases[] = {
        {true, 0, 3,
         Request(&window, L"D:\\WINNT\\Sysnative\\cmd.exe", L"/c D:\\WINNT\\tool.exe", 0)},
        {true, 3, 1, Request(&window, L"b", L"/k sfc.exe/scannow", 5)},
        {true, 0, 2, Request(&window, L"c", std::nullopt, 5)},
        // The Control Panel row is selected while the list still shows another category.
        {true, catalogue::ControlPanelCategory, 3,
         Request(&window, L"D:\\WINNT\\tool.exe", std::nullopt, 5)},
        {false, catalogue::ControlPanelCategory, 1, Request(&window, L"b", std::nullopt, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Trace(c.Category, c.Row));
        catalogue::LaunchContext context;
        context.Owner = &window;
        context.CategoryIndex = c.Category;
        context.Row = c.Row;
        context.ExecList = &execList;
        context.IsWow64 = c.IsWow64;
        context.WindowsFolder = L"D:\\WINNT";
        EXPECT_EQ(catalogue::LaunchRequest(context), std::optional<ShellRequest>(c.Expected));
    }
}

TEST(LaunchRequest, NothingWithoutACommandForTheRow) {
    int window = 0;
    const std::vector<std::wstring> category0 = catalogue::CategoryCommands(
        0, catalogue::ComputePrefixes(false, WindowsFolder, L"C:\\Program Files"), WindowsFolder);
    const std::vector<std::wstring> category4 = catalogue::CategoryCommands(
        4, catalogue::ComputePrefixes(false, WindowsFolder, L"C:\\Program Files"), WindowsFolder);
    const std::vector<std::wstring> empty;
    const std::vector<std::wstring> shorter = {L"a", L"b", L"c"};
    struct Case {
        const char* Name;
        int Category;
        int Row;
        const std::vector<std::wstring>* ExecList;
    };
    // One of each rule for every way of having no command.
    const Case cases[] = {
        {"no row selected, plain", 0, -1, &category0},
        {"no row selected, far below", 0, -5, &category0},
        {"no row selected, console", 4, -1, &category4},
        {"beyond the list, plain", 0, 26, &category0},
        {"beyond the list, hidden", 0, 3, &shorter},
        {"beyond the list, console", 4, 7, &shorter},
        {"empty list, hidden", 0, 3, &empty},
        {"no list, plain", 0, 0, nullptr},
        {"no list, hidden", 0, 3, nullptr},
        {"no list, console", 4, 7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (bool isWow64 : {false, true}) {
            catalogue::LaunchContext context;
            context.Owner = &window;
            context.CategoryIndex = c.Category;
            context.Row = c.Row;
            context.ExecList = c.ExecList;
            context.IsWow64 = isWow64;
            context.WindowsFolder = WindowsFolder;
            EXPECT_EQ(catalogue::LaunchRequest(context), std::nullopt);
        }
    }
}

TEST(ControlPanelRequest, OpensControlExe) {
    int window = 0;
    const ShellRequest expected = Request(&window, L"control.exe", std::nullopt, 5);
    EXPECT_EQ(catalogue::ControlPanelRequest(&window), expected);
    // Every click asks again, and the same way.
    EXPECT_EQ(catalogue::ControlPanelRequest(&window), catalogue::ControlPanelRequest(&window));
    EXPECT_EQ(catalogue::ControlPanelRequest(nullptr).Owner, nullptr);
}

TEST(ShellRequest, EqualityLooksAtEveryField) {
    int window = 0;
    int other = 0;
    const ShellRequest base = Request(&window, L"cmd.exe", L"/c x", 0);
    EXPECT_EQ(base, base);

    std::vector<ShellRequest> changed(6, base);
    changed[0].Owner = &other;
    changed[1].Verb = L"runas";
    changed[2].File = L"cmd";
    changed[3].Parameters = std::nullopt;
    changed[4].Parameters = L"/c y";
    changed[5].ShowCommand = 5;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        EXPECT_FALSE(base == changed[i]);
        EXPECT_FALSE(changed[i] == base);
    }
    // No parameters is not the same as empty parameters.
    ShellRequest noParameters = base;
    noParameters.Parameters = std::nullopt;
    ShellRequest emptyParameters = base;
    emptyParameters.Parameters = L"";
    EXPECT_FALSE(noParameters == emptyParameters);
}

}  // namespace
