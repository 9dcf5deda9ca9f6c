// The window at display scales other than the design's: at the system's scale (Wine takes it
// from the registry when a process starts, so those tests run in a child process started after
// the value is set) and moved to a monitor of another scale (WM_DPICHANGED, as Windows sends it).
#include "controls/display_scale.h"
#include "controls/drawing/drawing.h"
#include "controls/glow_button.h"
#include "controls/grid_model.h"
#include "controls/markup.h"
#include "controls/markup_paint.h"
#include "controls/resource.h"
#include "main_window_fixture.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace windowtest {
namespace {

using controls::Scaled;
using controls::ScaledBounds;

// Set in the child process: the dpi it was started at, and where it reports each test.
const char* const ChildDpi = "ORV_SCALE_CHILD_DPI";
const char* const ChildReport = "ORV_SCALE_CHILD_REPORT";

int ExpectedChildDpi() {
    const char* value = std::getenv(ChildDpi);
    return value ? std::atoi(value) : 0;
}

struct Designed {
    const char* Name;
    const controls::Placed* Control;
    Bounds Place;
    bool SizesItself;  // a picture or text that takes its content's size: only its place counts
};

std::vector<Designed> DesignedControls(const ui::TfmWinUtilities& f) {
    return {
        {"ShapeLeft", f.ShapeLeft, {-1, -65, 272, 588}, false},
        {"imgBackLeft", f.imgBackLeft, {0, -66, 270, 589}, false},
        {"imgOrvalde", f.imgOrvalde, {70, 14, 167, 35}, false},
        {"ShapeCaption", f.ShapeCaption, {0, 60, 271, 25}, false},
        {"imgMainLogo", f.imgMainLogo, {3, -1, 64, 64}, false},
        {"ShapeBottom", f.ShapeBottom, {-106, 479, 870, 72}, false},
        {"albLogoText", f.albLogoText, {5, 60, 134, 23}, true},
        {"GridAppList", f.GridAppList, {273, 138, 487, 338}, false},
        {"GridCategories", f.GridCategories, {3, 91, 264, 354}, false},
        {"btWinProgsRun", f.btWinProgsRun, {395, 485, 205, 33}, false},
        {"cbShowTips", f.cbShowTips, {5, 451, 217, 17}, false},
        {"agbHelp", f.agbHelp, {273, 2, 487, 133}, false},
        {"shapeDescription", f.shapeDescription, {2, 0, 482, 130}, false},
        {"imgInfo", f.imgInfo, {6, 2, 32, 32}, false},
        {"lbInfoDescription", f.lbInfoDescription, {7, 36, 472, 77}, false},
        {"lbHelp", f.lbHelp, {41, 7, 128, 22}, false},
        {"linkShowHideHelp", f.linkShowHideHelp, {7, 113, 34, 15}, true},
        {"btClose", f.btClose, {606, 485, 146, 33}, false},
        {"edFindTool", f.edFindTool, {5, 490, 262, 23}, false},
    };
}

// Within a pixel of the design's length at dpi.
::testing::AssertionResult NearScaled(int actual, int design, int dpi) {
    const long long exact = static_cast<long long>(design) * dpi;  // in 96ths of a pixel
    if (std::llabs(actual * 96LL - exact) <= 96) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << design << " x " << dpi
                                         << " / 96 within a pixel";
}

void ExpectScaledLayout(const ui::TfmWinUtilities& f, int dpi) {
    for (const Designed& d : DesignedControls(f)) {
        const Bounds b = d.Control->GetBounds();
        EXPECT_TRUE(NearScaled(b.Left, d.Place.Left, dpi)) << d.Name;
        EXPECT_TRUE(NearScaled(b.Top, d.Place.Top, dpi)) << d.Name;
        if (d.SizesItself) continue;
        EXPECT_TRUE(NearScaled(b.Width, d.Place.Width, dpi)) << d.Name;
        EXPECT_TRUE(NearScaled(b.Height, d.Place.Height, dpi)) << d.Name;
    }
    // The windows are where the controls say.
    for (const controls::WindowedControl* w :
         std::initializer_list<const controls::WindowedControl*>{
             f.GridAppList, f.GridCategories, f.btClose, f.cbShowTips, f.agbHelp, f.edFindTool}) {
        RECT r;
        GetWindowRect(w->Handle(), &r);
        MapWindowPoints(nullptr, GetParent(w->Handle()), reinterpret_cast<POINT*>(&r), 2);
        const Bounds b = w->GetBounds();
        EXPECT_EQ((Bounds{r.left, r.top, r.right - r.left, r.bottom - r.top}), b);
    }
    RECT client;
    GetClientRect(f.Handle(), &client);
    EXPECT_EQ(client.right, Scaled(760, dpi));
    EXPECT_EQ(client.bottom, Scaled(523, dpi));
}

LONG FontHeight(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

controls::Image Resource(const wchar_t* name) {
    const controls::ResourceBytes bytes =
        controls::FindResourceBytes(GetModuleHandleW(nullptr), name, MAKEINTRESOURCEW(10));
    return controls::Image::FromBytes(bytes.Data, bytes.Size);
}

// How many pixels of the screen's area differ from the picture drawn there over the colour.
int DifferingPixels(const WindowPixels& screen, const RECT& area, COLORREF background,
                    const controls::Image& picture) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    WindowPixels expected(SIZE{w, h});
    controls::FillSolid(expected.Dc(), {0, 0, w, h}, background);
    picture.Draw(expected.Dc(), 0, 0, w, h);
    GdiFlush();
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!Near(screen.At(area.left + x, area.top + y), expected.At(x, y), 2)) ++differing;
    return differing;
}

// Runs in the child process only; the parent's run skips them.
class AtSystemScale : public MainWindow {
protected:
    void SetUp() override {
        dpi_ = ExpectedChildDpi();
        if (!dpi_) GTEST_SKIP() << "runs in the child process that SystemScale starts";
        MainWindow::SetUp();
    }
    void TearDown() override {
        if (!dpi_) return;
        MainWindow::TearDown();
        // The parent counts what passed.
        if (const char* report = std::getenv(ChildReport)) {
            std::ofstream out(report, std::ios::app | std::ios::binary);
            out << ::testing::UnitTest::GetInstance()->current_test_info()->name() << " "
                << (HasFailure() ? "failed" : "passed") << "\n";
        }
    }
    int dpi_ = 0;
};

TEST_F(AtSystemScale, EveryDesignedLengthFontAndRowIsScaled) {
    ASSERT_EQ(controls::SystemDpi(), dpi_) << "Wine did not take the scale from the registry";
    ui::TfmWinUtilities& f = Start();
    ASSERT_EQ(f.Dpi(), dpi_);
    ExpectScaledLayout(f, dpi_);
    // Fonts: the check box's Tahoma -11 and the find box's Segoe UI -12, scaled.
    EXPECT_EQ(FontHeight(f.cbShowTips->Handle()), Scaled(-11, dpi_));
    EXPECT_EQ(FontHeight(f.edFindTool->Handle()), Scaled(-12, dpi_));
    // Rows: the categories' designed 35, and the tools' rows as their scaled text needs.
    for (int r = 0; r < f.GridCategories->RowCount(); ++r)
        EXPECT_EQ(f.GridCategories->RowHeight(r), Scaled(35, dpi_)) << r;
    const char* rows96 = std::getenv("ORV_SCALE_ROWS96");
    ASSERT_NE(rows96, nullptr);
    std::istringstream rows(rows96);
    int height = 0;
    for (int r = 0; rows >> height; ++r) {
        // Fonts come in whole pixels: a row is the design's within a few of them.
        const double ratio = static_cast<double>(f.GridAppList->RowHeight(r)) / height;
        EXPECT_NEAR(ratio, dpi_ / 96.0, 0.12) << "row " << r;
    }
    // The icons of both lists, at the scaled size.
    EXPECT_EQ(f.imgsProgsIcons.PictureWidth(), Scaled(32, dpi_));
    EXPECT_EQ(f.imgsProgsIcons.Count(), 79);
    EXPECT_EQ(f.imgsCategoryIcons.Count(), 7);
    // The smallest size the window may take.
    SetWindowPos(f.Handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    RECT outer;
    GetWindowRect(f.Handle(), &outer);
    EXPECT_EQ(outer.right - outer.left, Scaled(ui::TfmWinUtilities::MinOuterWidth, dpi_));
    EXPECT_EQ(outer.bottom - outer.top, Scaled(ui::TfmWinUtilities::MinOuterHeight, dpi_));
}

TEST_F(AtSystemScale, PicturesOnScreenAreTheVariantsDrawnForTheScale) {
    ui::TfmWinUtilities& f = Start();
    const std::wstring suffix = dpi_ == 144 ? L"_150" : dpi_ == 192 ? L"_200" : L"";
    ASSERT_FALSE(suffix.empty()) << "no variant is drawn for " << dpi_ << " dpi";
    // The icon's drawing, drawn at the scale's size.
    const controls::ResourceBytes drawing = controls::FindResourceBytes(
        GetModuleHandleW(nullptr), L"INFO_ICON_DRAWING", MAKEINTRESOURCEW(10));
    const int side = Scaled(32, dpi_);
    const controls::Image variant = controls::Image::FromDecoded(
        controls::Drawing::Parse(drawing.Data, drawing.Size).Render(side, side));
    const controls::Image design = Resource(L"INFO_ICON");
    ASSERT_FALSE(variant.Empty());
    ASSERT_EQ(variant.Width(), Scaled(32, dpi_));
    const Bounds b = f.imgInfo->GetBounds();
    ASSERT_EQ(b.Width, variant.Width());
    const RECT area = {b.Left, b.Top, b.Right(), b.Bottom()};
    const WindowPixels screen(f.agbHelp->Handle(), WindowPixels::OnScreen);
    const COLORREF panel = 0x00FEFCFA;  // the help panel's fill, under the icon
    EXPECT_EQ(DifferingPixels(screen, area, panel, variant), 0);
    // The design's picture stretched would look otherwise: the test can tell them apart.
    EXPECT_GT(DifferingPixels(screen, area, panel, design), b.Width * b.Height / 10);

    // The word mark is the logo library's own variant for the scale, pixel for pixel.
    const controls::Image& logo = f.imgOrvalde->GetImage();
    ASSERT_EQ(logo.Width(), Scaled(167, dpi_));
    ASSERT_EQ(logo.Height(), Scaled(35, dpi_));
    const std::wstring library = ExeFolder() + L"Pellatine.dll";
    const win::UniqueModule pellatine(
        LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(pellatine);
    bool any = false;
    for (const wchar_t* mark : {L"ovxp", L"ovvister", L"ov7"}) {
        const controls::ResourceBytes bytes = controls::FindResourceBytes(
            pellatine.Get(), (mark + suffix).c_str(), MAKEINTRESOURCEW(10));
        const controls::Image variant = controls::Image::FromEncoded(bytes.Data, bytes.Size);
        ASSERT_EQ(variant.Width(), logo.Width()) << mark;
        bool same = true;
        for (int y = 0; y < logo.Height() && same; ++y)
            for (int x = 0; x < logo.Width() && same; ++x)
                same = variant.PixelAt(x, y) == logo.PixelAt(x, y);
        any = any || same;
    }
    EXPECT_TRUE(any) << "the logo is none of the library's marks for the scale";
}

// Starts this test binary again with the display at dpi, running the tests above in it.
void RunAtSystemScale(int dpi, const std::string& rows96) {
    SavedRegistryValue logPixels(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels");
    logPixels.SetDword(static_cast<DWORD>(dpi));
    {
        // The program itself, with its manifest and icons, started as a user starts it.
        const Process program(ExeFolder() + L"DozavevEderidizo.exe", L"");
        ASSERT_TRUE(program.Started());
        HWND window = WaitForWindow(L"TfmWinUtilities", program.Id(), 15000);
        EXPECT_NE(window, nullptr) << "at " << dpi << " dpi";
        if (window) {
            RECT client;
            GetClientRect(window, &client);
            EXPECT_EQ(client.right, Scaled(760, dpi)) << "the program at " << dpi << " dpi";
            EXPECT_EQ(client.bottom, Scaled(523, dpi)) << "the program at " << dpi << " dpi";
            // Its category list where the design puts it, scaled.
            const Bounds categories = ScaledBounds({3, 91, 264, 354}, dpi);
            bool found = false;
            for (HWND list : ChildWindows(window, L"OrvGrid")) {
                RECT r;
                GetWindowRect(list, &r);
                MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
                found = found || Bounds{r.left, r.top, r.right - r.left, r.bottom - r.top} ==
                                     categories;
            }
            EXPECT_TRUE(found) << "the program's category list at " << dpi << " dpi";
        }
        EndProgram(program);
    }
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::wstring report = ExeFolder() + L"scale-child-" + std::to_wstring(dpi) + L".txt";
    DeleteFileW(report.c_str());
    SetEnvironmentVariableA(ChildDpi, std::to_string(dpi).c_str());
    SetEnvironmentVariableA(ChildReport, std::string(report.begin(), report.end()).c_str());
    SetEnvironmentVariableA("ORV_SCALE_ROWS96", rows96.c_str());
    const Process child(exe, L"--gtest_filter=AtSystemScale.*");
    SetEnvironmentVariableA(ChildDpi, nullptr);
    SetEnvironmentVariableA(ChildReport, nullptr);
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.WaitForExit(120000), 0) << "at " << dpi << " dpi";
    const std::string results = ReadBytesFile(report);
    DeleteFileW(report.c_str());
    EXPECT_EQ(results,
              "EveryDesignedLengthFontAndRowIsScaled passed\n"
              "PicturesOnScreenAreTheVariantsDrawnForTheScale passed\n")
        << "at " << dpi << " dpi";
}

TEST_F(MainWindow, AtTheSystemScaleOf150And200Percent) {
    if (ExpectedChildDpi()) GTEST_SKIP() << "the child runs the tests it was started for";
    // The rows of the first category at the design's scale, for the child to compare with.
    ui::TfmWinUtilities& f = Start();
    ASSERT_EQ(f.Dpi(), 96);
    std::string rows;
    for (int r = 0; r < f.GridAppList->RowCount(); ++r)
        rows += std::to_string(f.GridAppList->RowHeight(r)) + " ";
    form_.reset();
    for (int dpi : {144, 192}) RunAtSystemScale(dpi, rows);
}

// What a move to a monitor of another scale sends: the new dpi and the rectangle Windows suggests,
// the window's client scaled around the same top left corner. Wine draws every frame at the
// system's scale, so the frame is the one the window has.
void MoveToScale(ui::TfmWinUtilities& f, int dpi, const RECT* suggested = nullptr) {
    RECT outer, client;
    GetWindowRect(f.Handle(), &outer);
    GetClientRect(f.Handle(), &client);
    outer.right += controls::Rescaled(client.right, f.Dpi(), dpi) - client.right;
    outer.bottom += controls::Rescaled(client.bottom, f.Dpi(), dpi) - client.bottom;
    if (suggested) outer = *suggested;
    SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&outer));
}

struct View {
    std::vector<Bounds> Places;
    int Category = -1, Tool = -1, Scroll = -1, TopRow = -1;
    std::vector<int> Rows;
    bool HelpShown = true;
};

View ViewOf(const ui::TfmWinUtilities& f) {
    View v;
    for (const Designed& d : DesignedControls(f)) v.Places.push_back(d.Control->GetBounds());
    v.Category = f.GridCategories->CurrentRow();
    v.Tool = f.GridAppList->CurrentRow();
    v.Scroll = f.GridAppList->ScrollPos();
    v.TopRow = f.GridAppList->TopRow();
    for (int r = 0; r < f.GridAppList->RowCount(); ++r)
        v.Rows.push_back(f.GridAppList->RowHeight(r));
    v.HelpShown = f.imgInfo->Visible();
    return v;
}

std::string Narrowed(const std::wstring& text) {
    std::string utf8(text.size() * 3 + 1, '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                      &utf8[0], static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(n > 0 ? n : 0);
    return utf8;
}

// The width of a plain text in a font, measured as the system draws it.
int TextWidth(const std::wstring& text, HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

HFONT FontOf(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

// Every text that stands in a box of fixed size, in each shipped language at 100 and 150 %, with
// the window's own fonts and the system's measurement: none may be cut off. Tool names and tips
// wrap by design and are not among them.
TEST_F(MainWindow, TextsInBoxesOfFixedSizeFit) {
    if (ExpectedChildDpi()) GTEST_SKIP() << "the child runs the tests it was started for";
    for (const wchar_t* language : {L"English", L"Russian"}) {
        langName_.SetText(language);
        ui::TfmWinUtilities& f = Start();
        for (int dpi : {96, 144}) {
            SCOPED_TRACE(testing::Message() << Narrowed(language) << " at " << dpi << " dpi");
            if (f.Dpi() != dpi) MoveToScale(f, dpi);
            PumpMessages();
            ASSERT_EQ(f.Dpi(), dpi);
            const auto fits = [&](const std::string& what, const std::wstring& text, int width,
                                  int room) {
                EXPECT_LE(width, room) << what << ": \"" << Narrowed(text) << "\" is " << width
                                       << " pixels wide in a box of " << room;
            };
            // The category names, in the grid's font and markup, within their column's padding.
            HDC screen = GetDC(nullptr);
            controls::GdiMeasurer measurer(screen, dpi);
            const controls::markup::RunStyle base =
                controls::BaseStyle(L"Segoe UI", -14, 0x004D4D4D);
            const int column =
                f.GridCategories->ColumnWidth(2) - 2 * Scaled(controls::TextPadding, dpi);
            for (int row = 0; row < f.GridCategories->RowCount(); ++row) {
                const std::wstring cell = f.GridCategories->CellText(2, row);
                const int width =
                    controls::markup::Layout(controls::markup::Parse(cell, base), 0, measurer)
                        .Width;
                fits("GridCategories_" + std::to_string(row), cell, width, column);
            }
            // The buttons: a margin, the picture, a gap, the caption, a margin.
            const controls::Font buttonFont =
                controls::FontSpec{controls::SystemInterfaceFace(), -13}.Make(dpi);
            for (const auto& [key, button] :
                 {std::pair<const char*, controls::GlowButton*>{"btWinProgsRun", f.btWinProgsRun},
                  {"Close", f.btClose}}) {
                RECT client;
                GetClientRect(button->Handle(), &client);
                const int room = client.right - Scaled(4 + 32 + 4 + 4, dpi);
                fits(key, button->Text(), TextWidth(button->Text(), buttonFont.Get()), room);
            }
            // The tips box: its text beside the check mark and the gap after it.
            RECT box;
            GetClientRect(f.cbShowTips->Handle(), &box);
            wchar_t tips[256] = L"";
            GetWindowTextW(f.cbShowTips->Handle(), tips, 256);
            fits("cbShowTips", tips, TextWidth(tips, FontOf(f.cbShowTips->Handle())),
                 box.right - Scaled(13 + 4, dpi));
            // The help title, and the link within the help panel.
            const controls::Font title = f.lbHelp->Font().Make(dpi);
            fits("Help", f.lbHelp->Text(), TextWidth(f.lbHelp->Text(), title.Get()),
                 f.lbHelp->GetBounds().Width);
            const controls::Font link = f.linkShowHideHelp->Font().Make(dpi);
            fits("Hide", f.linkShowHideHelp->Text(),
                 TextWidth(f.linkShowHideHelp->Text(), link.Get()),
                 f.agbHelp->GetBounds().Width - f.linkShowHideHelp->GetBounds().Left);
            // The find box's cue, as the language file gives it, inside the box's margins.
            RECT edit;
            GetClientRect(f.edFindTool->Handle(), &edit);
            const LRESULT margins = SendMessageW(f.edFindTool->Handle(), EM_GETMARGINS, 0, 0);
            wchar_t cue[256] = L"";
            GetPrivateProfileStringW(L"Find", L"Cue", L"", cue, 256,
                                     (ExeFolder() + L"Lang\\" + language + L".lng").c_str());
            ASSERT_NE(cue[0], L'\0');
            fits("Cue", cue, TextWidth(cue, FontOf(f.edFindTool->Handle())),
                 edit.right - LOWORD(margins) - HIWORD(margins));
            ReleaseDC(nullptr, screen);
        }
        form_.reset();
    }
}

TEST_F(MainWindow, MovedToAMonitorOfAnotherScaleAndBack) {
    if (ExpectedChildDpi()) GTEST_SKIP() << "the child runs the tests it was started for";
    ui::TfmWinUtilities& f = Start();
    ASSERT_EQ(f.Dpi(), 96);
    // A user's view: a tool chosen further down, the list scrolled, the help hidden.
    ClickRow(*f.GridAppList, 12);
    f.GridAppList->ScrollToOffset(f.GridAppList->RowRect(10).top + f.GridAppList->ScrollPos());
    ClickLink();
    PumpMessages();
    ASSERT_FALSE(f.imgInfo->Visible());
    NormalizeSize(f);
    RECT home, homeClient;
    GetWindowRect(f.Handle(), &home);
    GetClientRect(f.Handle(), &homeClient);
    const View before = ViewOf(f);
    ASSERT_GT(before.Scroll, 0);

    for (int dpi : {144, 192, 120}) {
        const int painted = f.GridAppList->PaintCount();
        MoveToScale(f, dpi);
        // Nothing was drawn half-done while the window changed scale...
        EXPECT_EQ(f.GridAppList->PaintCount(), painted) << dpi;
        PumpMessages();
        // ...and all of it once done.
        EXPECT_GT(f.GridAppList->PaintCount(), painted) << dpi;
        ASSERT_EQ(f.Dpi(), dpi);
        const View moved = ViewOf(f);
        const std::vector<Designed> designed = DesignedControls(f);
        for (size_t i = 0; i < designed.size(); ++i) {
            const Bounds b = moved.Places[i], was = before.Places[i];
            EXPECT_TRUE(NearScaled(b.Left, was.Left, dpi)) << designed[i].Name << " at " << dpi;
            EXPECT_TRUE(NearScaled(b.Top, was.Top, dpi)) << designed[i].Name << " at " << dpi;
            if (designed[i].SizesItself) continue;
            EXPECT_TRUE(NearScaled(b.Width, was.Width, dpi)) << designed[i].Name << " at " << dpi;
            EXPECT_TRUE(NearScaled(b.Height, was.Height, dpi)) << designed[i].Name << " at " << dpi;
        }
        EXPECT_EQ(moved.Category, before.Category);
        EXPECT_EQ(moved.Tool, before.Tool);
        EXPECT_TRUE(f.GridAppList->IsRowSelected(before.Tool));
        EXPECT_EQ(moved.TopRow, before.TopRow) << dpi;
        EXPECT_FALSE(moved.HelpShown);
        EXPECT_EQ(FontHeight(f.cbShowTips->Handle()), Scaled(-11, dpi));
        EXPECT_EQ(f.imgsProgsIcons.PictureWidth(), Scaled(32, dpi));
        RECT client;
        GetClientRect(f.Handle(), &client);
        EXPECT_EQ(client.right, Scaled(homeClient.right, dpi));
        EXPECT_EQ(client.bottom, Scaled(homeClient.bottom, dpi));
        // The smallest size follows the scale.
        MINMAXINFO limits{};
        SendMessageW(f.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, Scaled(ui::TfmWinUtilities::MinOuterWidth, dpi));

        // Back home: everything as it was, to the pixel.
        MoveToScale(f, 96, &home);
        PumpMessages();
        const View back = ViewOf(f);
        for (size_t i = 0; i < designed.size(); ++i)
            EXPECT_EQ(back.Places[i], before.Places[i]) << designed[i].Name << " from " << dpi;
        EXPECT_EQ(back.Rows, before.Rows) << dpi;
        EXPECT_EQ(back.Scroll, before.Scroll) << dpi;
        EXPECT_EQ(back.Tool, before.Tool);
        EXPECT_FALSE(back.HelpShown);
        RECT now;
        GetWindowRect(f.Handle(), &now);
        EXPECT_TRUE(EqualRect(&now, &home));
        EXPECT_EQ(FontHeight(f.cbShowTips->Handle()), -11);
    }
    // Scales no monitor has, and no rectangle: the design's scale, the smallest size kept.
    SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(0, 0), 0);
    RECT tiny = {home.left, home.top, home.left + 10, home.top + 10};
    for (int bogus : {0, 1, 20, 0xFFFF}) {
        SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(bogus, bogus),
                     reinterpret_cast<LPARAM>(&tiny));
        PumpMessages();
        EXPECT_EQ(f.Dpi(), 96) << bogus;
    }
    EXPECT_EQ(ViewOf(f).Places, before.Places);
    RECT now;
    GetWindowRect(f.Handle(), &now);
    EXPECT_EQ(now.right - now.left, ui::TfmWinUtilities::MinOuterWidth);
    EXPECT_EQ(now.bottom - now.top, ui::TfmWinUtilities::MinOuterHeight);

    // The help comes back as at 96 dpi, and nothing was reported.
    ClickLink();
    EXPECT_TRUE(f.imgInfo->Visible());
    EXPECT_EQ(f.agbHelp->GetBounds(), (Bounds{273, 2, 487, 131}));
    EXPECT_TRUE(g_reports.empty());
}

}  // namespace
}  // namespace windowtest
