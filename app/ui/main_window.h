// The program's one window.
#pragma once

#include "catalogue/shell_sink.h"
#include "controls/window.h"
#include "settings/language_file.h"
#include "settings/registry.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class TfmWinUtilities : public controls::Window {
public:
    static constexpr int DesignClientWidth = 760;
    static constexpr int DesignClientHeight = 523;
    static constexpr int MinOuterWidth = 775;
    static constexpr int MinOuterHeight = 561;
    static constexpr COLORREF BackgroundColor = 0x00F9F9F9;

    // Every request to the shell goes through the sink.
    explicit TfmWinUtilities(catalogue::ShellSink& shell);
    ~TfmWinUtilities() override;

    // Creates the window, hidden, and runs its start-up. False when the program must end at
    // once because the language file could not be set up (the user has been told).
    bool Create();

    void Show(int showCommand);

    // The program's own window ends the message loop when it is destroyed; a test's does not.
    void EndProgramOnDestroy() { endsProgram_ = true; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool FormCreate();
    void CenterOnDesktop();

    catalogue::ShellSink& shell_;
    std::unique_ptr<settings::RegistryKey> Reg;
    std::unique_ptr<settings::LanguageFile> Lang;
    std::vector<std::wstring> ExecList;
    bool isShowDetailedTips = false;
    HBRUSH backgroundBrush_ = nullptr;
    bool endsProgram_ = false;
};

}  // namespace ui
