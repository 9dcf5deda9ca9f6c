// Reading a language file's text once: the profile reader's rules for names, blanks, quotes and
// repeats, and the bytes of each encoding.
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The whole literal, NULs inside it included.
template <size_t N>
std::wstring Whole(const wchar_t (&text)[N]) {
    return std::wstring(text, N - 1);
}

TEST(IniText, LookupsFollowTheProfileReader) {
    const settings::IniText ini(Whole(
        L"top=before any section\r\n"
        L"[Windows Utils]\r\n"
        L"Windows Utils=Windows Utilities\r\n"
        L"  1  =   padded value   \r\n"
        L"2=\"quoted\"\r\n"
        L"3='single'\r\n"
        L"4=\"mismatched'\r\n"
        L"5=\"\r\n"
        L"6=a=b=c\r\n"
        L"7=\r\n"
        L"noequals\r\n"
        L"noequals=later\r\n"
        L"8=first\r\n"
        L"8=second\r\n"
        L"9=with\0nul\r\n"
        L"; comment=not special\r\n"
        L"[windows utils tips]\r\n"
        L"1=tip one\r\n"
        L"[Windows Utils]\r\n"
        L"10=a repeated section adds nothing\r\n"
        L"[Other]\r\n"
        L"Close=Close\r\n"
        L"[Broken\r\n"
        L"Close=after a broken header\r\n"
        L"[ Spaced ]\r\n"
        L"K=v\r\n"));
    const struct {
        const wchar_t *section, *key, *expected;
    } cases[] = {
        {L"Windows Utils", L"Windows Utils", L"Windows Utilities"},
        {L"WINDOWS UTILS", L"windows utils", L"Windows Utilities"},
        {L"Windows Utils", L"1", L"padded value"},
        {L"Windows Utils", L"2", L"quoted"},
        {L"Windows Utils", L"3", L"single"},
        {L"Windows Utils", L"4", L"\"mismatched'"},
        {L"Windows Utils", L"5", L"\""},
        {L"Windows Utils", L"6", L"a=b=c"},
        {L"Windows Utils", L"7", L""},
        {L"Windows Utils", L"noequals", L""},
        {L"Windows Utils", L"8", L"first"},
        {L"Windows Utils", L"9", L"with"},
        {L"Windows Utils", L"; comment", L"not special"},
        {L"Windows Utils", L"10", L""},
        {L"Windows Utils Tips", L"1", L"tip one"},
        {L"Windows Utils", L"Missing", L""},
        {L"No Such Section", L"1", L""},
        {L"Other", L"Close", L"Close"},  // "[Broken" is a name in [Other]; the first Close wins
        {L"Spaced", L"K", L"v"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.Read(c.section, c.key), c.expected)
            << std::string(c.key, c.key + std::wcslen(c.key));
}

TEST(IniText, LongValuesAreCutAndLinesMayEndInCrOnly) {
    const std::wstring v2047(2047, L'x');
    const settings::IniText ini(L"[S]\rA=" + v2047 + L"\rB=" + v2047 + L"yz\r");
    EXPECT_EQ(ini.Read(L"S", L"A"), v2047);
    EXPECT_EQ(ini.Read(L"S", L"B"), v2047);
    EXPECT_EQ(settings::IniText().Read(L"S", L"A"), L"");
}

TEST(IniText, BytesOfEachEncoding) {
    const auto ansi = [](std::string_view bytes) { return std::wstring(bytes.begin(), bytes.end()); };
    const struct {
        const char* what;
        std::string bytes;
        std::wstring expected;
    } cases[] = {
        {"UTF-16LE", std::string("\xFF\xFE[\0S\0]\0\n\0K\0=\0\x16\x04\n\0", 18), L"\u0416"},
        {"UTF-16BE", std::string("\xFE\xFF\0[\0S\0]\0\n\0K\0=\x04\x16\0\n", 18), L"\u0416"},
        {"UTF-8", "\xEF\xBB\xBF[S]\nK=\xD0\x96\n", L"\u0416"},
        {"UTF-8, broken sequence", "\xEF\xBB\xBF[S]\nK=\xD0\n", L"\uFFFD"},
        {"ANSI through the converter", "[S]\nK=plain\n", L"plain"},
        {"odd UTF-16 byte dropped", std::string("\xFF\xFE[\0S\0]\0\n\0K\0=\0a\0b", 17), L"a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::IniText(settings::DecodeIniBytes(c.bytes, ansi)).Read(L"S", L"K"),
                  c.expected)
            << c.what;
}

TEST(IniText, SameTextSameFingerprintAndAnyEditChangesIt) {
    const std::wstring text = L"[S]\r\nA=Name 1\r\nB=Tip\r\n";
    const settings::IniText ini(text);
    // Held elsewhere, as a file's pages are, and looked up or not: the text alone decides.
    const settings::IniText view(std::wstring_view(text), nullptr);
    EXPECT_EQ(ini.Read(L"S", L"A"), L"Name 1");
    EXPECT_EQ(view.Fingerprint(), ini.Fingerprint());
    EXPECT_EQ(settings::IniText(std::wstring()).Fingerprint(), settings::IniText().Fingerprint());

    const struct {
        const char* what;
        std::wstring text;
    } edits[] = {
        {"a letter, same length", L"[S]\r\nA=Name 2\r\nB=Tip\r\n"},
        {"lines swapped", L"[S]\r\nB=Tip\r\nA=Name 1\r\n"},
        {"a blank added", L"[S]\r\nA=Name 1\r\nB=Tip\r\n "},
        {"a character cut", L"[S]\r\nA=Name 1\r\nB=Tip\r"},
        {"case of a key", L"[S]\r\na=Name 1\r\nB=Tip\r\n"},
        {"nothing left", L""},
    };
    for (const auto& e : edits)
        EXPECT_NE(settings::IniText(e.text).Fingerprint(), ini.Fingerprint()) << e.what;
    // A copy made before the first lookup looks up on its own.
    const settings::IniText unread(text);
    const settings::IniText copy = unread;
    EXPECT_EQ(copy.Read(L"s", L"b"), L"Tip");
    EXPECT_EQ(unread.Read(L"S", L"A"), L"Name 1");
}

}  // namespace
