// The logo library, Pellatine.dll beside the program: the suite's word marks, one for each
// Windows generation, shared with its other modules.
#pragma once

#include "common/unique_handle.h"
#include "controls/image.h"

#include <string>

namespace ui {

class LogoLibrary {
public:
    // Whether the library has been opened (by a Logo call that got that far).
    bool IsOpen() const { return static_cast<bool>(module_); }

    // The mark for the Windows generation, drawn for dpi. The library is opened at the first
    // call, as data, and stays open. Raises AppError, in the words the general error report
    // shows, when the library is missing or damaged or has no such picture.
    controls::Image Logo(int generation, int dpi);

private:
    win::UniqueModule module_;
};

// Why the library at path would not load, in words: the system's own texts for these codes
// name no file, or hold a "%1" meant to be filled in.
std::wstring LogoLoadFailure(const std::wstring& path, unsigned long error);

}  // namespace ui
