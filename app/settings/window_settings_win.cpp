#include "settings/window_settings.h"

namespace settings {

namespace {

const wchar_t* const CategoryValue = L"Win7Utils_Index";
const wchar_t* const HelpHiddenValue = L"isHelpHidden";

RegistryKey ModuleKey() {
    return RegistryKey(L"Software\\Orvalde\\Windows Utils");
}

}  // namespace

WindowSettings::WindowSettings() : suite_(L"Software\\Orvalde") {}

std::optional<int> WindowSettings::Category() const {
    return suite_.FindInteger(CategoryValue);
}

void WindowSettings::SetCategory(int categoryIndex) const {
    suite_.WriteInteger(CategoryValue, categoryIndex);
}

bool WindowSettings::HelpHidden() {
    const RegistryKey key = ModuleKey();
    return key.ValueExists(HelpHiddenValue) && key.ReadBool(HelpHiddenValue);
}

void WindowSettings::SetHelpHidden(bool hidden) {
    ModuleKey().WriteBool(HelpHiddenValue, hidden);
}

}  // namespace settings
