#include "ui/window_logic.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowLogic, UtilityCellText) {
    EXPECT_EQ(ui::UtilityCellText(L"Ping", L"Checks a host.", true),
              L"<font size=4><font color=\"#117700\">Ping</font></font>"
              L"<font size=2><font color=\"#2d3e5b\"><br>Checks a host.<br></font></font>");
    EXPECT_EQ(ui::UtilityCellText(L"Ping", L"Checks a host.", false),
              L"<font size=4><font color=\"#117700\">Ping</font></font>");
    EXPECT_EQ(ui::UtilityCellText(L"", L"", true),
              L"<font size=4><font color=\"#117700\"></font></font>"
              L"<font size=2><font color=\"#2d3e5b\"><br><br></font></font>");
}

TEST(WindowLogic, CategoryRows) {
    EXPECT_EQ(ui::CategoryCellText(L"Disks"), L"<font size=4>Disks</font>");
    EXPECT_EQ(ui::CategoryCellText(L""), L"<font size=4></font>");
    EXPECT_EQ(ui::CategoryKey(0), L"GridCategories_0");
    EXPECT_EQ(ui::CategoryKey(6), L"GridCategories_6");
    EXPECT_EQ(ui::CategoryNameColumnWidth(264), 212);
    EXPECT_EQ(ui::UtilityTextColumnWidth(487), 415);
}

TEST(WindowLogic, GenerationChoosesLogoAndTitleFace) {
    const struct {
        int generation;
        const wchar_t* logo;
        const wchar_t* face;
    } cases[] = {
        {0, L"", L"Segoe UI"},          {1, L"ovxp", L"Segoe UI"},   {2, L"ovvister", L"Segoe UI"},
        {3, L"ov7", L"Segoe UI Light"}, {4, L"", L"Segoe UI Light"}, {-1, L"", L"Segoe UI"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::LogoResourceName(c.generation), c.logo) << c.generation;
        EXPECT_EQ(ui::TitleFace(c.generation), c.face) << c.generation;
    }
}

TEST(WindowLogic, HelpPanelAlternatesBetweenTwoLayoutsAndKeepsTheListBottom) {
    // Designed: panel at 2, 133 high; list at 138, 338 high; icon 32, text 77, link 15.
    ui::HelpGeometry g{2, 133, 138, 338};
    const int bottom = g.ListTop + g.ListHeight;
    const struct {
        bool show;
        ui::HelpGeometry expected;
    } steps[] = {
        {false, {2, 20, 25, 451}},
        {true, {2, 131, 136, 340}},
        {false, {2, 20, 25, 451}},
        {true, {2, 131, 136, 340}},
    };
    for (const auto& step : steps) {
        g = step.show ? ui::ShowHelp(g, 32, 77, 15) : ui::HideHelp(g, 15);
        EXPECT_EQ(g.PanelHeight, step.expected.PanelHeight);
        EXPECT_EQ(g.ListTop, step.expected.ListTop);
        EXPECT_EQ(g.ListHeight, step.expected.ListHeight);
        EXPECT_EQ(g.ListTop + g.ListHeight, bottom);
    }
    // Hiding a hidden panel changes nothing.
    const ui::HelpGeometry hidden = ui::HideHelp(g, 15);
    const ui::HelpGeometry again = ui::HideHelp(hidden, 15);
    EXPECT_EQ(again.PanelHeight, hidden.PanelHeight);
    EXPECT_EQ(again.ListTop, hidden.ListTop);
    EXPECT_EQ(again.ListHeight, hidden.ListHeight);
}

TEST(WindowLogic, ToolCells) {
    using ui::ToolCell;
    const std::wstring plainTips = ui::UtilityCellText(L"Disk Cleanup", L"Frees space", true);
    const std::wstring plainNoTips = ui::UtilityCellText(L"Disk Cleanup", L"Frees space", false);
    const struct {
        ToolCell cell;
        std::wstring expected;
    } cases[] = {
        // A tool in its own category's list reads as it always has.
        {{L"Disk Cleanup", L"Frees space", true, L"", L"", L""}, plainTips},
        {{L"Disk Cleanup", L"Frees space", false, L"", L"", L""}, plainNoTips},
        {{L"Disk Cleanup", L"Frees space", true, L"Disks", L"", L""},
         L"<font size=4><font color=\"#117700\">Disk Cleanup</font></font><font size=2><font "
         L"color=\"#6d6d6d\">  \u00b7  Disks</font></font><font size=2><font "
         L"color=\"#2d3e5b\"><br>Frees space<br></font></font>"},
        {{L"Disk Cleanup", L"Frees space", false, L"Disks", L"", L""},
         L"<font size=4><font color=\"#117700\">Disk Cleanup</font></font><font size=2><font "
         L"color=\"#6d6d6d\">  \u00b7  Disks</font></font>"},
        {{L"Group Policy", L"Edits policies", true, L"", L"Not part of this edition", L""},
         L"<font size=4><font color=\"#8a8a8a\">Group Policy</font></font><font size=2><font "
         L"color=\"#8a8a8a\"><br>Edits policies<br><i>Not part of this edition</i><br></font>"
         L"</font>"},
        {{L"Group Policy", L"Edits policies", false, L"System", L"Gone", L""},
         L"<font size=4><font color=\"#8a8a8a\">Group Policy</font></font><font size=2><font "
         L"color=\"#6d6d6d\">  \u00b7  System</font></font><font size=2><font "
         L"color=\"#8a8a8a\"><br><i>Gone</i><br></font></font>"},
        // Something opens in its place: its colours stay, and the row says what opens.
        {{L"Windows Update", L"Installs updates", true, L"", L"", L"Opens Settings instead"},
         L"<font size=4><font color=\"#117700\">Windows Update</font></font><font size=2><font "
         L"color=\"#2d3e5b\"><br>Installs updates<br><i>Opens Settings instead</i><br></font>"
         L"</font>"},
        {{L"Local Users", L"Manages users", false, L"", L"Not part of this edition",
          L"Opens User Accounts instead"},
         L"<font size=4><font color=\"#117700\">Local Users</font></font><font size=2><font "
         L"color=\"#2d3e5b\"><br><i>Not part of this edition</i><br><i>Opens User Accounts "
         L"instead</i><br></font></font>"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::ToolCellText(c.cell), c.expected);
}

TEST(WindowLogic, MessagesFromOneTextWithPlaces) {
    const struct {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"%1 could not be started: %2", L"Paint could not be started: No file"},
        {L"%1\u00a0\u2014 \u0437\u0430\u043f\u0443\u0441\u043a: %2", L"Paint\u00a0\u2014 \u0437\u0430\u043f\u0443\u0441\u043a: No file"},
        {L"%2 (%1)", L"No file (Paint)"},           // a language may turn them round
        {L"could not be started", L"Paint could not be started: No file"},  // an older file
        {L"100% %1", L"100% Paint"},                // a lone % stays
        {L"%1%", L"Paint%"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::FillIn(c.text, L"Paint", L"No file"), c.expected);
    // A part is put in once, never read again for places; a place is filled once.
    EXPECT_EQ(ui::FillIn(L"%1: %2", L"50%2 off", L"x"), L"50%2 off: x");
    EXPECT_EQ(ui::FillIn(L"%1 %1 %2 %2", L"a", L"b"), L"a %1 b %2");
}

}  // namespace
