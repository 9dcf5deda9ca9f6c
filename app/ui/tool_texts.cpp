#include "ui/tool_texts.h"

#include "catalogue/catalogue.h"
#include "controls/markup.h"
#include "ui/window_logic.h"

namespace ui {

void ToolTexts::Read(const settings::IniText& texts) {
    constexpr int Tools = catalogue::UtilityCount + 1;
    names_.assign(Tools, std::wstring());
    tips_.assign(Tools, std::wstring());
    keywords_.assign(Tools, std::wstring());
    instead_.assign(Tools, std::wstring());
    categories_.assign(catalogue::CategoryCount, std::wstring());
    for (int i = 0; i < catalogue::CategoryCount; ++i)
        categories_[i] = texts.Read(L"Windows Utils", CategoryKey(i));
    names_[0] = categories_[catalogue::ControlPanelCategory];
    for (int n = 1; n <= catalogue::UtilityCount; ++n) {
        const std::wstring key = catalogue::LanguageKey(n);
        names_[n] = texts.Read(L"Windows Utils", key);
        tips_[n] = texts.Read(L"Windows Utils Tips", key);
        keywords_[n] = texts.Read(L"Windows Utils Keywords", key);
        instead_[n] = texts.Read(L"Windows Utils Instead", key);
    }
    auto text = [&texts](const wchar_t* key, const wchar_t* english) {
        const std::wstring found = texts.Read(L"Find", key);
        return found.empty() ? std::wstring(english) : found;
    };
    using Why = catalogue::MissingReason;
    reasons_[int(Why::NotFound)] = text(L"NotFound", L"Not found on this computer");
    reasons_[int(Why::Edition)] = text(L"Edition", L"Not part of this edition of Windows");
    reasons_[int(Why::Removed)] = text(L"Removed", L"Removed in this version of Windows");
    reasons_[int(Why::NotInVersion)] = text(L"NotInVersion", L"Not in this version of Windows");
    notStarted_ = text(L"NotStarted", L"%1 could not be started: %2");
    findCue_ = text(L"Cue", L"Find a tool (Ctrl+F)");
    from_ = texts.Fingerprint();
    ForgetPlain();
}

const std::wstring& ToolTexts::Empty() {
    static const std::wstring none;
    return none;
}

const std::wstring& ToolTexts::At(const std::vector<std::wstring>& texts, int index) {
    return index >= 0 && index < static_cast<int>(texts.size()) ? texts[index] : Empty();
}

void ToolTexts::ForgetPlain() {
    // Emptied, not assigned: an assigned empty text would keep its buffer, and every tool ever
    // listed would go on holding its plain texts.
    plainNames_.clear();
    plainNames_.resize(names_.size());
    plainTips_.clear();
    plainTips_.resize(names_.size());
    plainMade_.assign(names_.size(), false);
}

void ToolTexts::MakePlain(int number) {
    if (plainMade_[number]) return;
    plainNames_[number] = controls::markup::PlainText(names_[number]);
    plainTips_[number] = controls::markup::PlainText(tips_[number]);
    plainMade_[number] = true;
}

const std::wstring& ToolTexts::PlainName(int number) {
    if (number < 0 || number >= Count()) return Empty();
    MakePlain(number);
    return plainNames_[number];
}

const std::wstring& ToolTexts::PlainTip(int number) {
    if (number < 0 || number >= Count()) return Empty();
    MakePlain(number);
    return plainTips_[number];
}

ToolRow MakeToolRow(ToolTexts& texts, int number, const catalogue::ToolState& state,
                    bool result, bool showTips) {
    ToolCell cell;
    cell.Name = texts.Name(number);
    cell.Tip = texts.Tip(number);
    cell.ShowTip = showTips;
    if (result && number > 0)
        cell.Category = texts.Category(catalogue::Utilities()[number - 1].CategoryIndex);
    if (state.ShowReason) cell.Missing = texts.Reason(state.Reason);
    if (state.How == catalogue::Route::Successor) cell.Instead = texts.Instead(number);
    ToolRow row;
    row.Cell = ToolCellText(cell);
    row.Name = texts.PlainName(number);
    // A reader hears the tip whether or not the list shows it, and before it what the row says
    // in italics and a result's category.
    row.Description = texts.PlainTip(number);
    for (const std::wstring* before : {&cell.Instead, &cell.Missing, &cell.Category})
        if (!before->empty())
            row.Description = controls::markup::PlainText(*before) + L". " + row.Description;
    return row;
}

}  // namespace ui
