// What the utility list says of each tool, from one reading of the language file, and a row's
// texts made from it.
#pragma once

#include "catalogue/availability.h"
#include "settings/ini_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// The tools' texts by catalogue number (0: the Control Panel), and the texts the list and its
// messages are made of. Every lookup of a number out of range gives an empty text.
class ToolTexts {
public:
    // Reads every text from the file; the plain texts of the last reading are let go.
    void Read(const settings::IniText& texts);
    // Whether they were read from exactly this file's text.
    bool ReadFrom(const settings::IniText& texts) const {
        return from_ == texts.Fingerprint();
    }

    int Count() const { return static_cast<int>(names_.size()); }  // 0 before the first reading
    const std::wstring& Name(int number) const { return At(names_, number); }
    const std::wstring& Tip(int number) const { return At(tips_, number); }
    const std::wstring& Keywords(int number) const { return At(keywords_, number); }
    // What opens in the tool's place where it has a successor.
    const std::wstring& Instead(int number) const { return At(instead_, number); }
    const std::wstring& Category(int categoryIndex) const {
        return At(categories_, categoryIndex);
    }
    // Why a tool cannot start, and the message of a request the shell refused; in English where
    // the file has none.
    const std::wstring& Reason(catalogue::MissingReason reason) const {
        return reasons_[static_cast<int>(reason)];
    }
    const std::wstring& NotStarted() const { return notStarted_; }
    const std::wstring& FindCue() const { return findCue_; }

    // Name and tip without markup, as readers hear them and find matches them; made when first
    // asked for.
    const std::wstring& PlainName(int number);
    const std::wstring& PlainTip(int number);
    // Lets the plain texts go, so that memory follows what is listed.
    void ForgetPlain();

private:
    static const std::wstring& Empty();
    static const std::wstring& At(const std::vector<std::wstring>& texts, int index);
    void MakePlain(int number);

    std::vector<std::wstring> names_, tips_, keywords_, instead_, categories_;
    std::wstring reasons_[4], notStarted_, findCue_;
    std::optional<std::uint64_t> from_;  // the fingerprint of the text they were read from
    std::vector<std::wstring> plainNames_, plainTips_;
    std::vector<bool> plainMade_;
};

// One row of the utility list: its cell, and what a reader hears of it.
struct ToolRow {
    std::wstring Cell;
    std::wstring Name;         // plain
    std::wstring Description;  // plain: a result's category, the reason, what opens, the tip
};

// The row of the tool (0: the Control Panel) in the state the list knows it in; a find result
// names its category.
ToolRow MakeToolRow(ToolTexts& texts, int number, const catalogue::ToolState& state,
                    bool result, bool showTips);

}  // namespace ui
