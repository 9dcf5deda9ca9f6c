// The main window's caption, by which a second copy of the program finds the first.
#pragma once

#include <string>

namespace ui {

constexpr wchar_t MainWindowClass[] = L"TfmWinUtilities";

inline std::wstring MainCaption(const std::wstring& editionName, const std::wstring& title) {
    return L"Orvalde " + editionName + L": " + title;
}

}  // namespace ui
