#include "ui/find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Find, FoldingIgnoresCaseAndAccents) {
    const struct {
        const wchar_t* text;
        const wchar_t* folded;
    } cases[] = {
        {L"Registry EDITOR", L"registry editor"},
        {L"Éditeur Ärger ångström Ça", L"editeur arger angstrom ca"},
        {L"Łódź Šťastný Œuvre", L"lodz stastny ouvre"},
        {L"Управление ДИСКАМИ", L"управление дисками"},
        {L"Ёлка ёж", L"елка еж"},
        {L"Йод", L"йод"},            // й is a letter of its own
        {L"tab\there", L"tab here"},
        {L"×÷ 42 ∑", L"×÷ 42 ∑"},    // signs and other scripts stay
    };
    for (const auto& c : cases) EXPECT_EQ(ui::FoldForFind(c.text), c.folded) << c.folded;
}

class FindTest : public testing::Test {
protected:
    void SetUp() override {
        index_.Add(1, L"Performance Monitor", L"Shows processor and disk activity", L"cpu speed");
        index_.Add(4, L"Registry Editor", L"Views and edits the registry", L"regedit settings");
        index_.Add(7, L"Device Manager", L"Lists hardware and drivers", L"driver hardware");
        index_.Add(18, L"Resource Monitor", L"Shows what uses the processor", L"cpu memory");
        index_.Add(37, L"Disk Management", L"Creates and formats volumes", L"partition drive letter");
        index_.Add(38, L"Disk Cleanup", L"Frees space", L"temporary files");
        index_.Add(60, L"Управление дисками", L"Создаёт разделы", L"раздел том буква");
        index_.Add(61, L"Очистка диска", L"Освобождает место", L"временные файлы");
        index_.Add(62, L"Редактор реестра", L"Правка реестра", L"regedit");
    }
    ui::FindIndex index_;
};

TEST_F(FindTest, RanksNamesBeforeWordsBeforeTipsAndKeywords) {
    const struct {
        const wchar_t* query;
        std::vector<int> found;
    } cases[] = {
        {L"reg", {4, 62}},                // name start first, then the keyword "regedit"
        {L"REGISTRY", {4}},
        {L"monitor", {1, 18}},            // a word of the name, catalogue order
        {L"disk", {37, 38, 1}},           // names first, then the tip of Performance Monitor
        {L"disk man", {37}},              // every word must match
        {L"man disk", {37}},              // in any order, each the start of a name word
        {L"cpu", {1, 18}},                // keywords
        {L"partition", {37}},
        {L"  partition   letter ", {37}},  // spaces do not count
        {L"диск", {60, 61}},              // a word of each name starts with it
        {L"форм", {}},                    // no word starts with it ("формы" would)
        {L"man", {7, 37}},                // "Manager", "Management"; not "performance"
        {L"ДИСКАМИ", {60}},
        {L"разд", {60}},                  // tip and keyword
        {L"создает", {60}},               // ё typed as е
        {L"редактор", {62}},
        {L"disk DISK disk", {37, 38, 1}},  // a word typed again asks nothing more
        {L"diskpart", {}},                // longer than the word it starts like
        {L"a", {1, 4, 7, 37}},            // "activity", "and": the first words there are
        {L"я", {}},                       // after every word there is
        {L"nothing like it", {}},
        {L"   ", {}},
        {L"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.query)));
        EXPECT_EQ(index_.Find(c.query), c.found);
    }
}

// The texts keep a phrase on one line with no-break spaces and quote with typographic marks; a
// word between them is found as any other.
TEST(Find, NoBreakSpacesAndTypographicQuotesSeparateWords) {
    ui::FindIndex index;
    index.Add(39, L"Check Disk (chkdsk)", L"run \u201cchkdsk C:\u00a0/f\u201d to repair the disk\u2019s errors",
              L"");
    index.Add(42, L"System File Checker (sfc\u00a0/scannow)", L"Scans system files", L"");
    for (const wchar_t* query : {L"/scannow", L"sfc", L"sfc /scannow"})
        EXPECT_EQ(index.Find(query), std::vector<int>{42}) << testing::PrintToString(std::wstring(query));
    EXPECT_EQ(index.Find(L"/f"), std::vector<int>{39});
    EXPECT_EQ(index.Find(L"repair disk errors"), std::vector<int>{39});
    EXPECT_EQ(index.Find(L"chkdsk c:"), std::vector<int>{39});
}

TEST_F(FindTest, ClearedIndexFindsNothing) {
    index_.Clear();
    EXPECT_TRUE(index_.Find(L"disk").empty());
}

}  // namespace
