#include "ui/tool_texts.h"

#include "catalogue/catalogue.h"
#include "ui/window_logic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using catalogue::MissingReason;
using catalogue::Route;
using catalogue::ToolState;

// Tool 1 (first of category 0) and the Control Panel named; tool 1 has a line for what opens
// instead. Markup in the texts, which readers must not hear.
settings::IniText Texts(const std::wstring& extraFind = L"") {
    const std::wstring key = catalogue::LanguageKey(1);
    return settings::IniText(L"[Windows Utils]\nGridCategories_0=System\n"
                             L"GridCategories_6=Control Panel\n" +
                             key + L"=<b>Task</b> one\n[Windows Utils Tips]\n" + key +
                             L"=Does <i>this</i>.\n[Windows Utils Keywords]\n" + key +
                             L"=jobs\n[Windows Utils Instead]\n" + key +
                             L"=Opens <b>Settings</b> instead\n[Find]\n" + extraFind);
}

ToolState State(Route how, bool showReason = false, MissingReason reason = {}) {
    ToolState state;
    state.How = how;
    state.ShowReason = showReason;
    state.Reason = reason;
    return state;
}

TEST(ToolTexts, ReadByCatalogueNumberWithEnglishWhereTheFileHasNone) {
    ui::ToolTexts texts;
    EXPECT_EQ(texts.Count(), 0);
    EXPECT_EQ(texts.Name(1), L"");  // nothing read yet: empty, never out of range
    const settings::IniText file = Texts(L"NotFound=Nicht gefunden\n");
    texts.Read(file);
    EXPECT_TRUE(texts.ReadFrom(file));
    EXPECT_FALSE(texts.ReadFrom(Texts()));
    EXPECT_EQ(texts.Count(), catalogue::UtilityCount + 1);
    EXPECT_EQ(texts.Name(0), L"Control Panel");
    EXPECT_EQ(texts.Name(1), L"<b>Task</b> one");
    EXPECT_EQ(texts.PlainName(1), L"Task one");
    EXPECT_EQ(texts.PlainTip(1), L"Does this.");
    EXPECT_EQ(texts.Keywords(1), L"jobs");
    EXPECT_EQ(texts.Category(0), L"System");
    for (const int outside : {-1, catalogue::UtilityCount + 1}) {
        EXPECT_EQ(texts.Name(outside), L"");
        EXPECT_EQ(texts.PlainName(outside), L"");
    }
    EXPECT_EQ(texts.Reason(MissingReason::NotFound), L"Nicht gefunden");
    EXPECT_EQ(texts.Reason(MissingReason::Edition), L"Not part of this edition of Windows");
    EXPECT_EQ(texts.NotStarted(), L"%1 could not be started: %2");
    EXPECT_EQ(texts.FindCue(), L"Find a tool (Ctrl+F)");
}

// A reader hears the plain name, and before the tip what the row says in italics and a result's
// category.
TEST(ToolTexts, RowsAsTheListShowsThem) {
    ui::ToolTexts texts;
    texts.Read(Texts());
    struct Case {
        const char* What;
        int Number;
        ToolState State;
        bool Result, Tips;
        std::wstring Category, Missing, Instead, Description;
    };
    const std::wstring edition = L"Not part of this edition of Windows";
    const Case cases[] = {
        {"there, in its category", 1, State(Route::Own), false, true, L"", L"", L"",
         L"Does this."},
        {"tips off: a reader still hears the tip", 1, State(Route::Own), false, false, L"", L"",
         L"", L"Does this."},
        {"a find result", 1, State(Route::Own), true, true, L"System", L"", L"",
         L"System. Does this."},
        {"missing", 1, State(Route::None, true, MissingReason::NotFound), true, true, L"System",
         L"Not found on this computer", L"", L"System. Not found on this computer. Does this."},
        {"a successor where the edition refuses the tool", 1,
         State(Route::Successor, true, MissingReason::Edition), false, true, L"", edition,
         L"Opens <b>Settings</b> instead",
         edition + L". Opens Settings instead. Does this."},
        {"the Control Panel, found", 0, State(Route::Own), true, true, L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ui::ToolCell cell;
        cell.Name = texts.Name(c.Number);
        cell.Tip = texts.Tip(c.Number);
        cell.ShowTip = c.Tips;
        cell.Category = c.Category;
        cell.Missing = c.Missing;
        cell.Instead = c.Instead;
        const ui::ToolRow row = ui::MakeToolRow(texts, c.Number, c.State, c.Result, c.Tips);
        EXPECT_EQ(row.Cell, ui::ToolCellText(cell));
        EXPECT_EQ(row.Name, c.Number == 0 ? L"Control Panel" : L"Task one");
        EXPECT_EQ(row.Description, c.Description);
    }
}

// The plain texts are made again after they were let go, and after a new reading.
TEST(ToolTexts, PlainTextsFollowTheReading) {
    ui::ToolTexts texts;
    texts.Read(Texts());
    EXPECT_EQ(texts.PlainName(1), L"Task one");
    texts.ForgetPlain();
    EXPECT_EQ(texts.PlainName(1), L"Task one");
    const std::wstring key = catalogue::LanguageKey(1);
    texts.Read(settings::IniText(L"[Windows Utils]\n" + key + L"=<b>Other</b>\n"));
    EXPECT_EQ(texts.PlainName(1), L"Other");
    EXPECT_EQ(texts.PlainTip(1), L"");
}

}  // namespace
