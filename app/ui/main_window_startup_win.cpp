#include "ui/main_window.h"

#include "common/error.h"
#include "controls/markup.h"
#include "settings/language_file.h"
#include "suite/suite.h"
#include "ui/caption.h"
#include "ui/window_logic.h"

namespace ui {

namespace {

const wchar_t* const LanguageErrorText =
    L"Error loading language file. Please reinstall the application.";

}  // namespace

bool TfmWinUtilities::FormCreate() {
    // Steps outside the three guarded scopes: a failure is reported and ends the start-up,
    // and the window still opens.
    try {
        // A missing picture must not disable the program: reported, then start-up goes on.
        controls::Guarded(Handle(), [this] { LoadLogo(); });
        albLogoText->SetFont(TitleFont(suite::WindowsGeneration()));

        Reg = std::make_unique<settings::WindowSettings>();
        try {
            Lang = std::make_unique<settings::LanguageFile>(
                settings::ProgramLanguagePath(Reg->SuiteKey()));
        } catch (const std::exception&) {  // a LangName of the wrong type: told, then the end
            MessageBoxW(nullptr, LanguageErrorText, L"Orvalde", MB_OK);
            return false;
        }
        isShowDetailedTips = true;

        // A damaged language file must not keep the window from opening: what was set stays,
        // the rest is left as designed, unreported.
        try {
            SetTextsAndCategories();
        } catch (const std::exception&) {  // a file too large to hold
        }
        SelectStoredCategory();
        GridCategoriesClick();
        RestoreHelpPanel();
    } catch (...) {  // whatever it is, the general error report shows it
        controls::ReportError(Handle(), controls::CurrentExceptionText());
    }
    return true;
}

void TfmWinUtilities::LoadLogo() {
    imgOrvalde->SetImage(logo_.Logo(suite::WindowsGeneration(), Dpi()));
}

void TfmWinUtilities::SetTextsAndCategories() {
    // The title through the profile reader itself, as a second copy reads it to find this
    // window; every other text from one read of the file.
    const std::wstring title = Lang->Read(L"Windows Utils", L"Windows Utils");
    const settings::IniText texts = Lang->Snapshot();
    SetWindowTextW(Handle(), MainCaption(suite::EditionName(), title).c_str());
    albLogoText->SetText(title);
    btWinProgsRun->SetText(texts.Read(L"Windows Utils", L"btWinProgsRun"));
    cbShowTips->SetText(texts.Read(L"Windows Utils", L"cbShowTips"));
    for (int i = 0; i < catalogue::CategoryCount; ++i) {
        const int row = GridCategories->RowCount() - 1;
        GridCategories->SetCellText(2, row,
                                    CategoryCellText(texts.Read(L"Windows Utils", CategoryKey(i))));
        GridCategories->SetCellPicture(1, row, i, controls::CellHAlign::Left,
                                       controls::CellVAlign::Top);
        GridCategories->AddRow();
    }
    lbInfoDescription->SetText(texts.Read(L"Windows Utils", L"lbInfoDescription"));
    btClose->SetText(texts.Read(L"Other", L"Close"));
    SetAccessibleTexts(texts);
    linkShowHideHelp->SetText(texts.Read(L"WhatYouShouldKnow", L"Hide"));
    lbHelp->SetText(texts.Read(L"Main Buttons", L"Help"));
    agbHelp->SetAccessibleName(lbHelp->Text());
    GridCategories->SetRowCount(GridCategories->RowCount() - 1);
    SetCategoryColumns();
    // The tools' texts from the same reading: the first refill, a moment later, finds the file
    // unchanged and need not read them again.
    ReadToolTexts(texts);
}

void TfmWinUtilities::SetAccessibleTexts(const settings::IniText& texts) {
    // Where the language file has no text, a reader still hears one.
    auto text = [&texts](const wchar_t* key, const wchar_t* english) {
        const std::wstring found = texts.Read(L"Accessibility", key);
        return found.empty() ? std::wstring(english) : found;
    };
    GridCategories->SetAccessibleName(text(L"Categories", L"Categories"));
    GridCategories->SetRowActionName(text(L"Open", L"Open"));
    GridAppList->SetAccessibleName(text(L"Tools", L"Tools"));
    GridAppList->SetRowActionName(text(L"Run", L"Run"));
    btWinProgsRun->SetActionName(text(L"Press", L"Press"));
    btClose->SetActionName(text(L"Press", L"Press"));
    linkShowHideHelp->SetActionName(text(L"Jump", L"Jump"));
}

void TfmWinUtilities::SelectStoredCategory() {
    // A value the program never writes (of another type, out of range) selects nothing: row 0
    // stays current, unreported.
    const std::optional<int> stored = Reg->Category();
    if (!stored || *stored < 0 || *stored >= catalogue::CategoryCount) return;
    GridCategories->SelectRows(*stored, 1);
}

void TfmWinUtilities::RestoreHelpPanel() {
    // A value of the wrong type is reported (by FormCreate), and the panel stays shown.
    if (settings::WindowSettings::HelpHidden()) ShowHideHelp(false);
}

}  // namespace ui
