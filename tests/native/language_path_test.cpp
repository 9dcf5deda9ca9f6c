// Which language file is read, from the stored name, the files present and the display language.
#include "settings/language_path.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const std::wstring Folder = L"C:\\Program Files\\Orvalde\\Windows Utilities\\";
const unsigned short EnglishUs = 0x0409, RussianRu = 0x0419, RussianUa = 0x0819, German = 0x0407,
                     Ukrainian = 0x0422;

TEST(ChooseLanguageFile, ByStoredNameFilesAndDisplayLanguage) {
    const std::set<std::wstring> shipped = {L"English.lng", L"Russian.lng"};
    const std::set<std::wstring> withUnnamed = {L".lng", L"English.lng", L"Russian.lng"};
    const std::set<std::wstring> englishOnly = {L"English.lng"};
    const std::set<std::wstring> none = {};
    const struct {
        const char* what;
        const wchar_t* stored;
        unsigned short display;
        const std::set<std::wstring>& present;
        const wchar_t* expected;
    } cases[] = {
        {"stored name wins", L"German", RussianRu, shipped, L"German.lng"},
        {"stored name even when its file is missing", L"Klingon", EnglishUs, shipped,
         L"Klingon.lng"},
        {"stored name is not a display language", L"English", RussianRu, withUnnamed,
         L"English.lng"},
        {"no name: Lang\\.lng when it exists", L"", RussianRu, withUnnamed, L".lng"},
        {"no name, English display", L"", EnglishUs, shipped, L"English.lng"},
        {"no name, Russian display", L"", RussianRu, shipped, L"Russian.lng"},
        {"no name, Russian of another country", L"", RussianUa, shipped, L"Russian.lng"},
        {"no name, Ukrainian is not Russian", L"", Ukrainian, shipped, L"English.lng"},
        {"no name, any other display language", L"", German, shipped, L"English.lng"},
        {"no name, Russian display, Russian file gone", L"", RussianRu, englishOnly,
         L"English.lng"},
        {"no name and no files at all", L"", EnglishUs, none, L"English.lng"},
    };
    for (const auto& c : cases) {
        const auto exists = [&](const std::wstring& path) {
            EXPECT_EQ(path.rfind(Folder + L"Lang\\", 0), 0u) << c.what;
            return c.present.count(path.substr(Folder.size() + 5)) > 0;
        };
        EXPECT_EQ(settings::ChooseLanguageFile(Folder, c.stored, c.display, exists),
                  Folder + L"Lang\\" + c.expected)
            << c.what;
    }
}

}  // namespace
