// The program's one window: the category list on the left, the utility list with its help panel
// on the right, the run and close buttons below.
#pragma once

#include "catalogue/availability.h"
#include "catalogue/shell_sink.h"
#include "controls/check_box.h"
#include "controls/edit_box.h"
#include "controls/glow_button.h"
#include "controls/graphics.h"
#include "controls/grid.h"
#include "controls/group_box.h"
#include "controls/image.h"
#include "settings/language_file.h"
#include "settings/window_settings.h"
#include "ui/find.h"
#include "ui/logo_library.h"
#include "ui/tool_texts.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// The designed settings of the utility list (true) or of the category list (false).
controls::GridSettings ListSettings(bool utilities);
// The title's font as start-up sets it: the face the Windows generation calls for
// (see TitleFace), in the designed size and colour.
controls::FontSpec TitleFont(int generation);

class TfmWinUtilities : public controls::ControlHost {
public:
    static constexpr int DesignClientWidth = 760;
    static constexpr int DesignClientHeight = 523;
    static constexpr int MinOuterWidth = 775;
    static constexpr int MinOuterHeight = 561;
    static constexpr COLORREF BackgroundColor = 0x00F9F9F9;
    static constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    static constexpr DWORD ExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

    // Every request to the shell goes through the sink.
    explicit TfmWinUtilities(catalogue::ShellSink& shell);
    ~TfmWinUtilities() override;

    // Creates the window with its designed controls, hidden, and runs its start-up. False when
    // the program must end at once because the language file could not be set up (the user has
    // been told).
    bool Create();
    // The window with its controls as designed, before start-up sets texts, lists and logo.
    bool CreateDesigned();

    void Show(int showCommand);

    // Ctrl+F and F3 anywhere in the window put the focus in the find box; true when the message
    // was one of them (the message loop then drops it).
    bool TranslateShortcut(const MSG& message);
    bool IsFinding() const { return finding_; }

    // The program's own window ends the message loop when it is destroyed; a test's does not.
    void EndProgramOnDestroy() { endsProgram_ = true; }

    // Shows (true) or hides (false) the help panel, storing the choice.
    void ShowHideHelp(bool isShow);

    // The window is drawn at dpi from now on, in the suggested outer rectangle: what a move to a
    // monitor of another scale does (WM_DPICHANGED). Selections, scroll positions, the help
    // panel's state and what the lists show stay.
    void ChangeScale(int dpi, const RECT& suggested);
    // The client size of the design at dpi.
    static controls::Extent DesignExtent(int dpi);

    // The controls, by their designed names; each is made by its row of the design's table
    // (main_window_design_win.cpp), which is all a new control needs besides its member here.
    controls::Shape* ShapeLeft = nullptr;
    controls::Picture* imgBackLeft = nullptr;
    controls::Picture* imgOrvalde = nullptr;
    controls::Shape* ShapeCaption = nullptr;
    controls::Picture* imgMainLogo = nullptr;
    controls::Shape* ShapeBottom = nullptr;
    controls::Label* albLogoText = nullptr;
    controls::Grid* GridAppList = nullptr;
    controls::Grid* GridCategories = nullptr;
    controls::GlowButton* btWinProgsRun = nullptr;
    controls::CheckBox* cbShowTips = nullptr;
    controls::GroupBox* agbHelp = nullptr;
    controls::Shape* shapeDescription = nullptr;
    controls::Picture* imgInfo = nullptr;
    controls::HtmlLabel* lbInfoDescription = nullptr;
    controls::Label* lbHelp = nullptr;
    controls::WebLabel* linkShowHideHelp = nullptr;
    controls::GlowButton* btClose = nullptr;
    // Finding a tool by what it does: typing here lists the matching tools of every category.
    controls::EditBox* edFindTool = nullptr;

    controls::ImageList imgsProgsIcons;
    controls::ImageList imgsCategoryIcons;

    // State the start-up and the lists keep.
    const std::vector<std::wstring>& Commands() const { return ExecList; }
    bool ShowsDetailedTips() const { return isShowDetailedTips; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The members below are grouped by the file that defines them.

    // main_window_win.cpp: creation, messages, the buttons.
    bool CreateWindowAndControls();
    void btCloseClick();
    void cbShowTipsClick();
    bool endsProgram_ = false;

    // main_window_design_win.cpp: the designed controls, their places and tab order.
    void CreateControls();
    void ConnectEvents();
    void MakeIconLists();
    // Every designed control placed as the design places it at the window's dpi and size.
    void PlaceDesigned();
    // Every picture again, drawn for the window's dpi.
    void ApplyPictures();
    void SetTabOrder();
    void CenterOnDesktop();

    // main_window_scale_win.cpp: a move to a monitor of another scale.
    RECT OuterRect(int dpi) const;
    // Moves (place null: sizes only) the window where a change of scale puts it.
    void MoveOwn(const RECT* place, int width, int height);
    void SetIcons();
    bool ownMove_ = false;
    controls::Icon bigIcon_, smallIcon_;  // when not the class's

    // main_window_startup_win.cpp: start-up; false when the program must end because the
    // language file could not be set up.
    bool FormCreate();
    void LoadLogo();
    void SetTextsAndCategories();
    void SetAccessibleTexts(const settings::IniText& texts);
    void SelectStoredCategory();
    void RestoreHelpPanel();
    std::unique_ptr<settings::WindowSettings> Reg;
    std::unique_ptr<settings::LanguageFile> Lang;
    LogoLibrary logo_;

    // main_window_lists_win.cpp: the two lists; the utility list filled with a category's tools
    // or with what the find box found, and its tools looked for.
    void GridCategoriesClick();
    void GridCategoriesKeyPress(wchar_t& key);
    void GridAppListSelectCell(int col, int row, bool& canSelect);
    void GridAppListDblClick();
    void GridAppListKeyPress(wchar_t& key);
    void GridAppListResize();
    void SetListColumns(controls::Grid& list, int textWidth);
    void SetCategoryColumns();
    void SetToolColumns();
    void Refill(int category, const settings::IniText& texts);
    void ShowTools(const std::vector<int>& numbers, bool results);
    void ReadFolders();  // where the tools are looked for
    void ReadToolTexts(const settings::IniText& texts);
    // What the tool is on this Windows, as far as is known: a tool not looked at yet counts as
    // there, reached by its own request (CheckListedTools looks).
    catalogue::ToolState ToolStateOf(int number) const;
    // Looks for the tool's files and decides what it is; true when starting it starts something.
    bool LookForTool(int number);
    // Looks for the files of the listed tools not looked at yet, and shows the missing ones as
    // such; posted after a fill, so that the list shows at once.
    // again: look at every listed tool, not only the ones not looked at yet.
    void CheckListedTools(bool again);
    void ScheduleCheck(bool again);
    // After the utility list is filled: look for the listed tools' files. A timer, because its
    // message comes after the paint, so that the list shows before the file system is asked.
    static constexpr UINT_PTR CheckToolsTimer = 1;
    // Back from elsewhere: what the list does not show is looked at again when it is listed.
    void ForgetUnlistedTools();
    std::vector<std::wstring> ExecList;
    bool isShowDetailedTips = false;
    // The category whose utilities the list shows; its rules apply while the Control Panel
    // row is the current category row.
    int shownCategory_ = -1;
    // What the utility list shows: the catalogue number of each row, 0 for the Control Panel.
    std::vector<int> listed_;
    ToolTexts texts_;
    // Where the tools' files are looked for, and what was found. Kept until the window is
    // activated again (a tool may have been installed meanwhile): under Wine a look for an
    // absent file costs a directory scan, and neither a refill nor a keystroke may wait for 26.
    // Wine 8.0: 145 µs for an absent file in system32 (735 files), 32 µs a present one; 26: 3.8 ms.
    catalogue::ToolFolders folders_;
    // The version and the edition, read at the first look for a tool rather than at start-up
    // (with the aliases' folder); they do not change while the program runs.
    std::optional<catalogue::WindowsFacts> windows_;
    // By catalogue number: none when not looked at yet.
    std::vector<std::optional<catalogue::ToolState>> toolStates_;
    bool checkAgain_ = false;  // the next check looks at every listed tool

    // main_window_find_win.cpp: finding a tool by what it does.
    void FindChanged();
    bool FindKey(WPARAM key);
    void EndFind(bool restoreView);
    FindIndex findIndex_;
    bool findIndexStale_ = true;  // built from the texts at the first keystroke after a read
    bool finding_ = false;
    bool settingFindText_ = false;
    // The view that Esc brings back when finding ends.
    struct SavedView {
        int CategoryRow = 0, ToolRow = 0, Scroll = 0;
        bool RunShown = false;
    } saved_;

    // main_window_launch_win.cpp: starting the current tool.
    void btWinProgsRunClick();
    // Sends a request and tells the user when the shell refuses it.
    void SendOrReport(const catalogue::ShellRequest& request, const std::wstring& name);
    catalogue::ShellSink& shell_;

    // main_window_help_win.cpp: the help panel.
    void linkShowHideHelpClick();
    // The help panel's controls and geometry shown or hidden, nothing stored.
    void PlaceHelp(bool isShow);
    void SetListGeometry(int top, int height);
};

}  // namespace ui
