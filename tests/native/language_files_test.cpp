// The language files the program ships: every key it reads is there, filled, within the limit.
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Sections = std::map<std::u16string, std::map<std::u16string, std::u16string>>;

std::u16string U16(const char* ascii) { return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii)); }

// A UTF-16LE INI file as the profile reader sees it; the byte-order mark is required.
bool ReadLanguageFile(const std::string& path, Sections& sections) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE' || bytes.size() % 2) return false;
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(char16_t(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    std::u16string section;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        if (line.empty() || line[0] == u';') continue;
        if (line[0] == u'[' && line.back() == u']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t eq = line.find(u'=');
        if (eq == std::u16string::npos) continue;
        sections[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return true;
}

std::vector<std::pair<std::u16string, std::u16string>> KeysTheProgramReads() {
    std::vector<std::pair<std::u16string, std::u16string>> keys;
    for (const char* key : {"Windows Utils", "btWinProgsRun", "cbShowTips", "lbInfoDescription"})
        keys.emplace_back(u"Windows Utils", U16(key));
    for (int i = 0; i < catalogue::CategoryCount; ++i)
        keys.emplace_back(u"Windows Utils", U16(("GridCategories_" + std::to_string(i)).c_str()));
    for (int n = 1; n <= catalogue::UtilityCount; ++n) {
        keys.emplace_back(u"Windows Utils", U16(std::to_string(n).c_str()));
        keys.emplace_back(u"Windows Utils Tips", U16(std::to_string(n).c_str()));
    }
    keys.emplace_back(u"Other", u"Close");
    keys.emplace_back(u"WhatYouShouldKnow", u"Hide");
    keys.emplace_back(u"Main Buttons", u"Help");
    return keys;
}

// Read too, but with an English text of the program's own when missing, so that a reader is
// never left silent by an older language file.
std::vector<std::pair<std::u16string, std::u16string>> KeysWithDefaults() {
    std::vector<std::pair<std::u16string, std::u16string>> keys;
    for (const char16_t* key : {u"Categories", u"Tools", u"Run", u"Open", u"Press", u"Jump"})
        keys.emplace_back(u"Accessibility", key);
    for (const char16_t* key :
         {u"Cue", u"Edition", u"Removed", u"NotFound", u"NotInVersion", u"NotStarted"})
        keys.emplace_back(u"Find", key);
    return keys;
}

// The find box also matches these words; an older file without them finds tools by name only.
std::vector<std::pair<std::u16string, std::u16string>> KeywordKeys() {
    std::vector<std::pair<std::u16string, std::u16string>> keys;
    for (int n = 1; n <= catalogue::UtilityCount; ++n)
        keys.emplace_back(u"Windows Utils Keywords", U16(std::to_string(n).c_str()));
    return keys;
}

TEST(LanguageFiles, EveryKeyIsThereFilledAndWithinTheLimit) {
    auto keys = KeysTheProgramReads();
    ASSERT_EQ(keys.size(), 172u);
    const auto withDefaults = KeysWithDefaults();
    keys.insert(keys.end(), withDefaults.begin(), withDefaults.end());
    const auto keywords = KeywordKeys();
    keys.insert(keys.end(), keywords.begin(), keywords.end());
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        Sections sections;
        ASSERT_TRUE(ReadLanguageFile(std::string(ORV_SOURCE_DIR) + "/lang/" + language + ".lng", sections));
        for (const auto& [section, key] : keys) {
            const auto s = sections.find(section);
            ASSERT_NE(s, sections.end());
            const auto value = s->second.find(key);
            ASSERT_NE(value, s->second.end()) << std::string(key.begin(), key.end());
            EXPECT_FALSE(value->second.empty()) << std::string(key.begin(), key.end());
            EXPECT_LT(value->second.size(), 2048u) << std::string(key.begin(), key.end());
        }
    }
}

// A handful of lower-case words, one space apart, as the find box splits them.
TEST(LanguageFiles, KeywordsAreAFewLowerCaseWords) {
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        Sections sections;
        ASSERT_TRUE(ReadLanguageFile(std::string(ORV_SOURCE_DIR) + "/lang/" + language + ".lng", sections));
        const auto& keywords = sections[u"Windows Utils Keywords"];
        ASSERT_EQ(keywords.size(), static_cast<size_t>(catalogue::UtilityCount));
        for (const auto& [key, words] : keywords) {
            SCOPED_TRACE(std::string(key.begin(), key.end()));
            size_t count = 1;
            for (size_t i = 0; i < words.size(); ++i) {
                if (words[i] == u' ') {
                    ++count;
                    EXPECT_TRUE(i > 0 && i + 1 < words.size() && words[i + 1] != u' ');
                }
                EXPECT_FALSE(words[i] >= u'A' && words[i] <= u'Z');
                EXPECT_FALSE(words[i] >= u'\u0410' && words[i] <= u'\u042F');  // А to Я
                EXPECT_TRUE(words[i] != u',' && words[i] != u';' && words[i] != u'.');
            }
            EXPECT_GE(count, 4u);
            EXPECT_LE(count, 10u);
        }
    }
}

// The line that names what opens instead: there for exactly the tools that the catalogue gives a
// successor, so that no row is left without the words for what it opens.
TEST(LanguageFiles, ASuccessorLineForEveryToolWithASuccessor) {
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        Sections sections;
        ASSERT_TRUE(ReadLanguageFile(std::string(ORV_SOURCE_DIR) + "/lang/" + language + ".lng", sections));
        const auto& lines = sections[u"Windows Utils Instead"];
        size_t successors = 0;
        for (const catalogue::UtilityEntry& entry : catalogue::Utilities()) {
            const std::u16string key = U16(std::to_string(entry.CatalogueNumber).c_str());
            const bool has = entry.Instead.Kind != catalogue::SuccessorKind::None;
            successors += has;
            const auto line = lines.find(key);
            EXPECT_EQ(line != lines.end(), has) << entry.CatalogueNumber;
            if (line != lines.end()) {
                EXPECT_FALSE(line->second.empty()) << entry.CatalogueNumber;
            }
        }
        EXPECT_EQ(lines.size(), successors);
    }
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The quoted names of a Python list, from its opening line to its closing bracket.
std::vector<std::string> QuotedIn(const std::string& text, const std::string& opening,
                                  const std::string& pattern) {
    std::vector<std::string> names;
    const size_t start = text.find(opening);
    if (start == std::string::npos) return names;
    const size_t end = text.find("\n]", start);
    const std::string list = text.substr(start, end - start);
    const std::regex quoted(pattern);
    for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// The catalogue's table is the one list of the tools; the language generator and the icon script
// name the same tools, in the same order.
TEST(LanguageFiles, TheGeneratorAndTheIconScriptNameTheCataloguesTools) {
    std::vector<std::string> ids;
    for (const catalogue::UtilityEntry& entry : catalogue::Utilities()) {
        ids.push_back(entry.Id);
    }
    ASSERT_EQ(ids.size(), static_cast<size_t>(catalogue::UtilityCount));
    const std::string root = ORV_SOURCE_DIR;
    EXPECT_EQ(QuotedIn(ReadText(root + "/lang/make_lng.py"), "\nIDS = [", "\"([a-z0-9]+)\""), ids);
    EXPECT_EQ(QuotedIn(ReadText(root + "/assets/icons.py"), "\nUTILITIES = [", "\\('([a-z0-9]+)'"),
              ids);
}

} // namespace
