// What the window keeps between runs under HKEY_CURRENT_USER: the category last chosen and
// whether the help panel is hidden.
#pragma once

#include "settings/registry.h"

#include <optional>

namespace settings {

class WindowSettings {
public:
    // Opens Software\Orvalde, creating it when absent; it stays open while the window lives.
    // Failing to open is no error: reads find nothing and writes raise.
    WindowSettings();

    // The suite's key, through which the language choice is read too.
    const RegistryKey& SuiteKey() const { return suite_; }

    // The category last chosen; none when absent, not a REG_DWORD or unreadable.
    std::optional<int> Category() const;
    // Raises RegistryError when it cannot be written.
    void SetCategory(int categoryIndex) const;

    // Each read and write of the help panel's state opens Software\Orvalde\Windows Utils
    // itself, creating it when absent. False when absent; a value of another type raises.
    static bool HelpHidden();
    static void SetHelpHidden(bool hidden);

private:
    RegistryKey suite_;
};

}  // namespace settings
