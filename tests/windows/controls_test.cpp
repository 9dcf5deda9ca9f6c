// The kit's controls in a real window, driven by real messages: the glow button, the check box,
// the group box and the graphic controls.
#include "controls/check_box.h"
#include "controls/glow_button.h"
#include "controls/graphics.h"
#include "controls/group_box.h"
#include "controls/image.h"
#include "controls/markup_paint.h"
#include "controls/resource.h"
#include "controls/window.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace controls;
using testsupport::Near;
using testsupport::PumpMessages;
using testsupport::TestHost;
using testsupport::WindowPixels;

namespace controls {
// For readable failures.
void PrintTo(const Bounds& b, std::ostream* out) {
    *out << "{" << b.Left << ", " << b.Top << ", " << b.Width << " x " << b.Height << "}";
}
}  // namespace controls

namespace {

// The colour the tests expect wherever no control has painted on a host made without a colour of
// its own. A pixel equal to it counts as untouched.
const COLORREF HostColor = TestHost::Background;

// Colours are compared as text so that a failure prints them in hex. A COLORREF holds blue, green,
// red from the high byte down, so 0x000000FF is pure red. The longest result is ten characters and
// a null, which fits the 16.
std::string Hex(COLORREF c) {
    char text[16];
    snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(c));
    return text;
}

// Bounds holds a corner and a size, RECT holds edges whose right and bottom lie just outside. {10,
// 20, 50, 30} becomes {10, 20, 60, 50}, whose last pixel is (59, 49).
RECT ToRect(const Bounds& b) {
    return {b.Left, b.Top, b.Right(), b.Bottom()};
}

// Packs a point as mouse messages carry it, x in the low word and y in the high word. The point is
// relative to the client area of the window the message is sent to, so a graphic control is
// addressed in its host's coordinates.
LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

// A picture in memory: the left half opaque in color, the right half fully transparent.
Image HalfOpaque(COLORREF color, int width, int height) {
    // The headers must come first, then width * height pixels of four bytes. The rows are all
    // alike, so it does not matter whether the format stores them top down or bottom up.
    std::string bytes = testsupport::Bmp32Headers(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A width of 8 makes columns 0 to 3 opaque and 4 to 7 transparent. The samples in the
            // picture tests are worked out from this split.
            const bool opaque = x < width / 2;
            // The bytes go in the order blue, green, red, alpha: 0x002060C0 becomes 20 60 C0 and
            // then FF or 00. The transparent half keeps the colour too, so a draw that ignored
            // alpha would show ink there and fail the samples.
            const BYTE pixel[4] = {GetBValue(color), GetGValue(color), GetRValue(color),
                                   BYTE(opaque ? 255 : 0)};
            bytes.append(reinterpret_cast<const char*>(pixel), 4);
        }
    return Image::FromBmp32(bytes.data(), bytes.size());
}

// Looks in the running test program itself, since a null module name means the executable. The
// named picture therefore has to be linked into the tests as RCDATA.
Image Resource(const wchar_t* name) {
    const ResourceBytes bytes = FindResourceBytes(GetModuleHandleW(nullptr), name, RT_RCDATA);
    return Image::FromBytes(bytes.Data, bytes.Size);
}

// The fixture of the control tests. The standard control classes are registered once for the
// suite, before a test creates its first window.
class Controls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX init = {sizeof init, ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&init);
    }
};

// --- Glow button ----------------------------------------------------------------------------

struct Input {
    // One message as a table row holds it. The tests send it straight to the control's window
    // procedure, so Windows does no hit testing: a point outside the control still arrives, as it
    // does for a window that has captured the mouse.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The low word of lParam is the repeat count, 1 for a single key press.
const Input SpaceDown = {WM_KEYDOWN, VK_SPACE, 1};
// Bit 30 says that the key was already down, which is how Windows marks the messages of
// auto-repeat.
const Input SpaceRepeat = {WM_KEYDOWN, VK_SPACE, 1 | (1 << 30)};
// A key release has both bit 30 (was down) and bit 31 (is being released) set. The 3 is unsigned
// because shifting a signed 3 that far overflows an int, and the cast is needed because the value
// does not fit a 32-bit LPARAM without narrowing.
const Input SpaceUp = {WM_KEYUP, VK_SPACE, static_cast<LPARAM>(1 | (3u << 30))};
const Input EnterDown = {WM_KEYDOWN, VK_RETURN, 1};
const Input FocusLost = {WM_KILLFOCUS, 0, 0};
Input MouseDown(int x, int y) {
    return {WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)};
}
Input MouseMove(int x, int y) {
    return {WM_MOUSEMOVE, MK_LBUTTON, At(x, y)};
}
Input MouseUp(int x, int y) {
    // The key state is 0 because the left button is no longer down by the time its release is
    // reported.
    return {WM_LBUTTONUP, 0, At(x, y)};
}

// Space clicks when released and Enter already when pressed. A mouse click needs both the press
// and the release on the button. The state after the inputs is checked as well, because a press
// that is dragged out or loses the focus must leave the button up even though no click was raised.
TEST_F(Controls, GlowButtonClicksOnSpaceEnterAndMouseReleaseOverIt) {
    const struct {
        const char* name;
        std::vector<Input> inputs;
        int clicks;
        bool downAfter;
    } cases[] = {
        {"space pressed and released", {SpaceDown, SpaceUp}, 1, false},
        {"space held", {SpaceDown}, 0, true},
        {"space held with key repeat", {SpaceDown, SpaceRepeat, SpaceRepeat, SpaceUp}, 1, false},
        {"space released after focus moved away", {SpaceDown, FocusLost, SpaceUp}, 0, false},
        {"space released without a press", {SpaceUp}, 0, false},
        {"enter", {EnterDown}, 1, false},
        {"mouse pressed and released on it", {MouseDown(20, 10), MouseUp(22, 12)}, 1, false},
        {"mouse held", {MouseDown(20, 10)}, 0, true},
        {"mouse released outside", {MouseDown(20, 10), MouseUp(300, 10)}, 0, false},
        {"mouse dragged out", {MouseDown(20, 10), MouseMove(300, 10)}, 0, false},
        {"mouse dragged out and back",
         {MouseDown(20, 10), MouseMove(300, 10), MouseMove(30, 10), MouseUp(30, 10)},
         1,
         false},
        {"mouse released without a press", {MouseUp(20, 10)}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host and button for each case, so that a press left open by one, such as "space
        // held", cannot turn into a click in the next.
        TestHost host(300, 100);
        auto& button = host.Add<GlowButton>(Bounds{10, 10, 205, 33});
        int clicks = 0;
        button.OnClick = [&clicks] { ++clicks; };
        SetFocus(button.Handle());
        // SendMessageW returns after the control has handled the message, so the count and the
        // state can be read at once without pumping. The button is 205 wide, which puts x 300
        // outside it and x 20 to 30 inside.
        for (const Input& input : c.inputs)
            SendMessageW(button.Handle(), input.message, input.wParam, input.lParam);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(button.IsDown(), c.downAfter);
    }
}

// Here the keys go through IsDialogMessageW, which keeps some for itself. The button has to claim
// Enter and Space to be clicked by them, yet leave Tab to the dialog manager, which moves the
// focus.
TEST_F(Controls, GlowButtonGetsEnterAndSpaceFromTheDialogManagerWhileTabMovesOn) {
    TestHost host(400, 100);
    auto& first = host.Add<GlowButton>(Bounds{10, 10, 146, 33});
    auto& second = host.Add<GlowButton>(Bounds{200, 10, 146, 33});
    int firstClicks = 0, secondClicks = 0;
    first.OnClick = [&] { ++firstClicks; };
    second.OnClick = [&] { ++secondClicks; };
    SetFocus(first.Handle());
    ASSERT_EQ(GetFocus(), first.Handle());

    // Builds the message for whichever window has the focus at that moment, as the message loop
    // would receive it. Keys sent after a Tab thus reach the newly focused button.
    auto key = [&](UINT message, WPARAM vk) {
        MSG msg{};
        msg.hwnd = GetFocus();
        msg.message = message;
        msg.wParam = vk;
        msg.lParam = message == WM_KEYUP ? LPARAM(1 | (3u << 30)) : 1;
        // The result is true when the call has processed the message, which includes passing it on
        // to the control. The caller must not dispatch it a second time.
        return IsDialogMessageW(host.Handle(), &msg) != FALSE;
    };
    EXPECT_TRUE(key(WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(GetFocus(), second.Handle());
    EXPECT_TRUE(key(WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(secondClicks, 1);
    // Enter has already given one click. The press of Space adds none and its release adds the
    // second, hence the count of 2 below.
    EXPECT_TRUE(key(WM_KEYDOWN, VK_SPACE));
    EXPECT_TRUE(key(WM_KEYUP, VK_SPACE));
    EXPECT_EQ(secondClicks, 2);
    EXPECT_EQ(firstClicks, 0);
    // The host has two tab stops, so a Tab on the last one wraps round to the first.
    EXPECT_TRUE(key(WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(GetFocus(), first.Handle());
}

TEST_F(Controls, GlowButtonTakesFocusWhenPressed) {
    TestHost host(400, 100);
    auto& first = host.Add<GlowButton>(Bounds{10, 10, 146, 33});
    auto& second = host.Add<GlowButton>(Bounds{200, 10, 146, 33});
    SetFocus(first.Handle());
    // Windows does not move the focus to a window merely because it is clicked. The control's own
    // handler for the press has to do it.
    SendMessageW(second.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_EQ(GetFocus(), second.Handle());
    // Ends the press, so that the host is not taken down while a button is held.
    SendMessageW(second.Handle(), WM_LBUTTONUP, 0, At(5, 5));
}

// Click() is the way for code to press the button, and unlike user input it must not depend on the
// button being enabled or shown. The two assertions before the call make sure that the button
// really is in that state when it is clicked.
TEST_F(Controls, GlowButtonClickRunsOnClickEvenDisabledAndHidden) {
    TestHost host(300, 100);
    auto& button = host.Add<GlowButton>(Bounds{10, 10, 205, 33});
    int clicks = 0;
    button.OnClick = [&clicks] { ++clicks; };
    button.SetEnabled(false);
    button.SetVisible(false);
    ASSERT_FALSE(button.Enabled());
    ASSERT_FALSE(button.Visible());
    button.Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, GlowButtonPaintsTheColoursOfItsState) {
    // Every state in colours of its own, so that a state drawn in another's colours shows.
    GlowButtonLook look;
    // The test compares the painted pixels with these same fields later, so the values are free to
    // choose as long as the three states stay apart.
    look.Normal = {0x00C0C0C0, 0x00F0F0F0, 0x00CECECE, 0x00E0E0E0, 0x00B4B4B4};
    look.Hot = {0x00CDCDCD, 0x00F0F0FF, 0x00DBDBFF, 0x00E0E0FF, 0x00C5C5FF};
    look.Down = {0x00404040, 0x00FFF0F0, 0x00FFDBDB, 0x00FFE0E0, 0x00FFC5C5};
    const COLORREF captionColor = 0x008C5337;
    const int width = 205, height = 33;

    // The border has a column of its own because it does not always follow the fill: a focused
    // button keeps the normal gradients but takes the hot border. A button pressed by mouse or
    // Space shows the border of its down state.
    const struct {
        const char* name;
        std::function<void(GlowButton&)> act;
        const GlowColors* colors;
        COLORREF border;
        bool captionInColor;
    } cases[] = {
        {"normal", [](GlowButton&) {}, &look.Normal, look.Normal.Border, true},
        {"under the mouse",
         [](GlowButton& b) { SendMessageW(b.Handle(), WM_MOUSEMOVE, 0, At(100, 10)); }, &look.Hot,
         look.Hot.Border, true},
        {"pressed",
         [](GlowButton& b) { SendMessageW(b.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(100, 10)); },
         &look.Down, look.Down.Border, true},
        {"pressed by space",
         [](GlowButton& b) { SendMessageW(b.Handle(), WM_KEYDOWN, VK_SPACE, 1); }, &look.Down,
         look.Down.Border, true},
        {"focused", [](GlowButton& b) { SetFocus(b.Handle()); }, &look.Normal, look.Hot.Border,
         true},
        {"disabled", [](GlowButton& b) { b.SetEnabled(false); }, &look.Normal, look.Normal.Border,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(300, 100);
        auto& other = host.Add<GlowButton>(Bounds{10, 50, 60, 33});
        auto& button = host.Add<GlowButton>(Bounds{10, 10, width, height});
        button.SetLook(look);
        button.SetText(L"Run selected");
        button.SetPicture(Resource(L"RUN_PICTURE"));
        // Parks the focus on another button. Otherwise the tested one could hold it and show the
        // focused border in the "normal" case. The "focused" case then takes the focus itself.
        SetFocus(other.Handle());
        c.act(button);
        const WindowPixels pixels(button.Handle(), WindowPixels::Printed);

        // Samples the middle of the four sides, at (102, 0), (0, 16), (204, 16) and (102, 32). The
        // corners are left out of the check.
        for (const POINT edge : {POINT{width / 2, 0}, POINT{0, height / 2},
                                 POINT{width - 1, height / 2}, POINT{width / 2, height - 1}})
            EXPECT_EQ(Hex(pixels.At(edge.x, edge.y)), Hex(c.border))
                << "at " << edge.x << "," << edge.y;
        // The upper gradient ends above the middle, the mirror gradient starts below it.
        const int x = width - 3, middle = 1 + (height - 2) / 2;
        // For a height of 33, the face is rows 1 to 31 and middle is 1 + 31 / 2 = 16. The upper
        // gradient is sampled at rows 1 and 15 and the mirror one at 16 and 31. Column 202 keeps
        // clear of the picture and the caption.
        const struct {
            int y;
            COLORREF expected;
        } samples[] = {{1, c.colors->Color},
                       {middle - 1, c.colors->ColorTo},
                       {middle, c.colors->ColorMirror},
                       {height - 2, c.colors->ColorMirrorTo}};
        // A gradient's rows are computed steps between two colours, so the rows at its ends are
        // compared for nearness and not for equality.
        for (const auto& s : samples)
            EXPECT_TRUE(Near(pixels.At(x, s.y), s.expected))
                << "at y " << s.y << ": " << Hex(pixels.At(x, s.y)) << " not near "
                << Hex(s.expected);
        // The underline is drawn in the caption's exact colour.
        const RECT face = {1, 1, width - 1, height - 1};
        // The flag is checked both ways: a disabled button must not contain a single pixel of the
        // normal caption colour.
        EXPECT_EQ(pixels.AnyOf(face, captionColor), c.captionInColor);
    }
}

TEST_F(Controls, GlowButtonDrawsItsPictureLeftOfTheCaption) {
    TestHost host(300, 100);
    auto& button = host.Add<GlowButton>(Bounds{10, 10, 205, 33});
    button.SetText(L"Run");
    // The button is captured before it has a picture as well. This proves that the green found
    // later comes from the picture and not from the button's own colours or the edges of its text.
    const WindowPixels bare(button.Handle(), WindowPixels::Printed);
    button.SetPicture(Resource(L"RUN_PICTURE"));
    const WindowPixels withPicture(button.Handle(), WindowPixels::Printed);
    // The picture's green lies in its 32 pixels at the left, and nowhere right of them.
    auto green = [](COLORREF c) { return GetGValue(c) > GetRValue(c) + 40; };
    // Green has to exceed red by more than 40 to count, so greys and slightly tinted pixels do
    // not.
    EXPECT_FALSE(bare.Any({1, 1, 204, 32}, green));
    EXPECT_TRUE(withPicture.Any({1, 1, 40, 32}, green));
    EXPECT_FALSE(withPicture.Any({40, 1, 204, 32}, green));
}

// --- Check box ------------------------------------------------------------------------------

TEST_F(Controls, CheckBoxTogglesOnClickAndSpaceAndRaisesOnClick) {
    // The check box reads the same inputs as the glow button. It changes its state and raises
    // OnClick together, on the release. A release at x 400, outside its width of 217, does
    // neither, and two clicks bring back the first state but are still counted twice.
    const struct {
        const char* name;
        bool initially;
        std::vector<Input> inputs;
        bool checked;
        int clicks;
    } cases[] = {
        {"mouse ticks", false, {MouseDown(5, 8), MouseUp(5, 8)}, true, 1},
        {"mouse unticks", true, {MouseDown(5, 8), MouseUp(5, 8)}, false, 1},
        {"mouse released outside", false, {MouseDown(5, 8), MouseUp(400, 8)}, false, 0},
        {"space", false, {SpaceDown, SpaceUp}, true, 1},
        {"two clicks",
         false,
         {MouseDown(5, 8), MouseUp(5, 8), MouseDown(5, 8), MouseUp(5, 8)},
         false,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(300, 100);
        auto& box = host.Add<CheckBox>(Bounds{5, 20, 217, 17});
        box.SetText(L"Show detailed tips");
        box.SetChecked(c.initially);
        int clicks = 0;
        box.OnClick = [&clicks] { ++clicks; };
        // Confirms the starting state. Without it, a SetChecked that did nothing could let "mouse
        // unticks" pass or fail for the wrong reason.
        ASSERT_EQ(box.Checked(), c.initially);
        SetFocus(box.Handle());
        for (const Input& input : c.inputs)
            SendMessageW(box.Handle(), input.message, input.wParam, input.lParam);
        EXPECT_EQ(box.Checked(), c.checked);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// Setting the state from code must stay silent in both directions, so a handler that reacts to the
// user is not triggered when a window fills in its saved settings.
TEST_F(Controls, CheckBoxSetCheckedRaisesNothing) {
    TestHost host(300, 100);
    auto& box = host.Add<CheckBox>(Bounds{5, 20, 217, 17});
    int clicks = 0;
    box.OnClick = [&clicks] { ++clicks; };
    box.SetChecked(true);
    EXPECT_TRUE(box.Checked());
    box.SetChecked(false);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(Controls, CheckBoxShowsItsParentsColourAroundItsCaption) {
    const COLORREF parentColor = 0x00C0E0FF;  // unlike any system colour
    TestHost host(300, 100, TestHost::ShowNow, parentColor);
    const Bounds bounds{5, 20, 217, 17};
    auto& box = host.Add<CheckBox>(bounds);
    box.SetText(L"Tips");
    // The host is captured instead of the check box, so the points are in host coordinates and the
    // pixels are those that really meet the parent's colour.
    const WindowPixels pixels(host.Handle(), WindowPixels::OnScreen);
    // Right of the short caption, the box shows only its parent's colour.
    EXPECT_EQ(Hex(pixels.At(bounds.Right() - 5, bounds.Top + 8)), Hex(parentColor));
    // From 120 pixels in, the strip covers columns 125 to 221, well past the short caption. The
    // check covers the full height, so a background of the box's own would show even if it were
    // only a line at the edge.
    EXPECT_FALSE(pixels.AnyBut({bounds.Left + 120, bounds.Top, bounds.Right(), bounds.Bottom()},
                               parentColor));
    // The caption is there, in another colour.
    EXPECT_TRUE(pixels.AnyBut(ToRect(bounds), parentColor));
}

// --- Graphic controls -----------------------------------------------------------------------

TEST_F(Controls, GraphicControlsPaintInCreationOrderAndHiddenOnesNot) {
    // Graphic controls have no window and are painted by their host, so creation order decides
    // which one is on top. The same colour serves as pen and fill, which makes a square one plain
    // colour at any sampled point.
    const COLORREF first = 0x000000C0, second = 0x0000C000;
    const struct {
        const char* name;
        bool firstVisible, secondVisible;
        COLORREF overlap, firstOnly, secondOnly;
    } cases[] = {
        {"both shown: the later on top", true, true, second, first, second},
        {"later hidden", true, false, first, first, HostColor},
        {"earlier hidden", false, true, second, HostColor, second},
        {"both hidden", false, false, HostColor, HostColor, HostColor},
    };
    // The first square covers 10 to 69 both ways and the second 40 to 99. So (55, 55) lies in
    // both, (20, 20) in the first alone and (90, 90) in the second alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(200, 200);
        auto& a = host.Add<Shape>(Bounds{10, 10, 60, 60});
        a.SetColors(first, first);
        auto& b = host.Add<Shape>(Bounds{40, 40, 60, 60});
        b.SetColors(second, second);
        a.SetVisible(c.firstVisible);
        b.SetVisible(c.secondVisible);
        const WindowPixels pixels(host.Handle(), WindowPixels::OnScreen);
        EXPECT_EQ(Hex(pixels.At(55, 55)), Hex(c.overlap));
        EXPECT_EQ(Hex(pixels.At(20, 20)), Hex(c.firstOnly));
        EXPECT_EQ(Hex(pixels.At(90, 90)), Hex(c.secondOnly));
    }
}

// The first colour is the pen and the second the fill. A shape of 50 x 30 at (10, 20) covers
// columns 10 to 59 and rows 20 to 49. Its outermost pixels are pen, (11, 21) and (58, 48) are
// already fill, and column 60, row 50 and column 9 belong to the host.
TEST_F(Controls, ShapeDrawsItsPenAroundItsFill) {
    TestHost host(200, 200);
    auto& shape = host.Add<Shape>(Bounds{10, 20, 50, 30});
    shape.SetColors(0x00F7E3C4, 0x00FFFFFF);
    const WindowPixels pixels(host.Handle(), WindowPixels::OnScreen);
    const struct {
        int x, y;
        COLORREF expected;
    } cases[] = {
        {10, 20, 0x00F7E3C4}, {59, 20, 0x00F7E3C4}, {10, 49, 0x00F7E3C4}, {59, 49, 0x00F7E3C4},
        {30, 20, 0x00F7E3C4}, {11, 21, 0x00FFFFFF}, {58, 48, 0x00FFFFFF}, {60, 35, HostColor},
        {30, 50, HostColor},  {9, 35, HostColor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(pixels.At(c.x, c.y)), Hex(c.expected)) << "at " << c.x << "," << c.y;
}

TEST_F(Controls, PictureFitsAndSizesAsAsked) {
    const COLORREF ink = 0x002060C0;
    struct Sample {
        int x, y;
        bool ink;
    };
    // The picture is 8 x 8 with ink in its left four columns. At the top left, the ink covers x 10
    // to 13. Centred in 32 x 32, it is moved by (32 - 8) / 2 = 12 and covers 22 to 25. Stretched
    // fourfold, it covers 10 to 25. Samples to the right of these fall in the transparent half,
    // where the host must show through.
    const struct {
        const char* name;
        Picture::Fit fit;
        bool autoSize;
        bool empty;
        Bounds designed, placed;
        std::vector<Sample> samples;
    } cases[] = {
        {"at its size, top left",
         Picture::Fit::TopLeft,
         false,
         false,
         {10, 10, 32, 32},
         {10, 10, 32, 32},
         {{11, 11, true}, {13, 17, true}, {15, 11, false}, {30, 30, false}}},
        {"centred",
         Picture::Fit::Center,
         false,
         false,
         {10, 10, 32, 32},
         {10, 10, 32, 32},
         {{23, 23, true}, {11, 11, false}, {28, 23, false}}},
        {"stretched over the whole control",
         Picture::Fit::Stretch,
         false,
         false,
         {10, 10, 32, 32},
         {10, 10, 32, 32},
         {{12, 12, true}, {22, 39, true}, {30, 20, false}, {40, 40, false}}},
        {"sized to its picture",
         Picture::Fit::Center,
         true,
         false,
         {10, 10, 100, 50},
         {10, 10, 8, 8},
         {{11, 11, true}, {40, 30, false}}},
        {"without a picture",
         Picture::Fit::Stretch,
         true,
         true,
         {10, 10, 32, 32},
         {10, 10, 32, 32},
         {{12, 12, false}, {30, 30, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(200, 200);
        auto& picture = host.Add<Picture>(c.designed);
        // Fit and automatic size are set before the image, so it is the arrival of the image that
        // has to resize the control. Without an image there is no size to take, and the designed
        // bounds must stay.
        picture.SetFit(c.fit);
        picture.SetAutoSize(c.autoSize);
        if (!c.empty) picture.SetImage(HalfOpaque(ink, 8, 8));
        EXPECT_EQ(picture.GetBounds(), c.placed);
        const WindowPixels pixels(host.Handle(), WindowPixels::OnScreen);
        for (const Sample& s : c.samples)
            EXPECT_EQ(Hex(pixels.At(s.x, s.y)), Hex(s.ink ? ink : HostColor))
                << "at " << s.x << "," << s.y;
    }
}

TEST_F(Controls, PictureAtItsSizeStaysInsideItsBounds) {
    TestHost host(200, 200);
    auto& picture = host.Add<Picture>(Bounds{10, 10, 3, 3});
    // The opaque half is 8 pixels wide and 16 high, so unclipped it would reach far beyond the 3 x
    // 3 control. The two strips checked below cover what lies right of and below its last pixel,
    // (12, 12).
    picture.SetImage(HalfOpaque(0x002060C0, 16, 16));
    const WindowPixels pixels(host.Handle(), WindowPixels::OnScreen);
    EXPECT_EQ(Hex(pixels.At(11, 11)), Hex(0x002060C0));
    EXPECT_FALSE(pixels.AnyBut({13, 0, 40, 40}, HostColor));
    EXPECT_FALSE(pixels.AnyBut({0, 13, 40, 40}, HostColor));
}

TEST_F(Controls, LabelWrapsAndSizesToItsText) {
    FontSpec font{L"Tahoma", -11, 0x00000000};
    const std::wstring longText = L"one two three four five six seven eight nine ten";
    TEXTMETRICW metrics{};
    // The expected width and line height are measured with GDI in the same font, not written as
    // numbers. The test therefore holds even where the system puts another font in the place of
    // Tahoma.
    SIZE extent{};
    {
        HDC dc = CreateCompatibleDC(nullptr);
        Font made = font.Make();
        SelectIn select(dc, made.Get());
        GetTextMetricsW(dc, &metrics);
        GetTextExtentPoint32W(dc, longText.c_str(), int(longText.size()), &extent);
        DeleteDC(dc);
    }
    const int line = metrics.tmHeight;
    // How a case states its expected size: the designed one, the measured width of the text, the
    // height of one line, or a whole number of lines.
    enum Size { Designed, OfText, OneLine, WholeLines };
    using Fit = Label::AutoSize;
    // Fitting the width has no effect while the label wraps, because the width is what the lines
    // are broken against. Both together with wrapping keeps the width and fits just the height.
    const struct {
        const char* name;
        bool wrap;
        Fit fit;
        Size width, height;
        bool inkBelowFirstLine;
    } cases[] = {
        {"fixed, one line", false, Fit::Off, Designed, Designed, false},
        {"fixed, wrapped", true, Fit::Off, Designed, Designed, true},
        {"width fitted", false, Fit::Width, OfText, Designed, false},
        {"width kept while wrapping", true, Fit::Width, Designed, Designed, true},
        {"fitted to one line", false, Fit::Both, OfText, OneLine, false},
        {"height fitted to the wrapped lines", true, Fit::Both, Designed, WholeLines, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(400, 200);
        const Bounds designed{10, 10, 80, 60};
        auto& label = host.Add<Label>(designed);
        label.SetFont(font);
        label.SetWordWrap(c.wrap);
        label.SetAutoSize(c.fit);
        // The text is set last, so the label has to work out its size with wrapping and fitting
        // already chosen.
        label.SetText(longText);
        const Bounds b = label.GetBounds();
        EXPECT_EQ(b.Left, designed.Left);
        EXPECT_EQ(b.Top, designed.Top);
        EXPECT_EQ(b.Width, c.width == OfText ? int(extent.cx) : designed.Width);
        switch (c.height) {
            case OneLine:
                EXPECT_EQ(b.Height, line);
                break;
            case WholeLines:
                // Ten words in 80 pixels need more than two lines. The exact number depends on the
                // font, so the test asks for more than two and, below, for no fraction of a line.
                EXPECT_GT(b.Height, 2 * line);
                EXPECT_EQ(b.Height % line, 0);
                break;
            default:
                EXPECT_EQ(b.Height, designed.Height);
        }
        const WindowPixels pixels(host.Handle(), WindowPixels::OnScreen);
        EXPECT_TRUE(pixels.AnyBut({b.Left, b.Top, b.Right(), b.Top + line}, HostColor));
        // When the label is fitted to one line, its bottom equals b.Top + line. The area is then
        // empty and holds no ink, which is what the case expects.
        EXPECT_EQ(pixels.AnyBut({b.Left, b.Top + line, b.Right(), b.Bottom()}, HostColor),
                  c.inkBelowFirstLine);
        // Nothing outside the label.
        EXPECT_FALSE(pixels.AnyBut({b.Right(), 0, 400, 200}, HostColor));
        EXPECT_FALSE(pixels.AnyBut({0, b.Bottom(), 400, 200}, HostColor));
    }
}

TEST_F(Controls, HtmlLabelWrapsMarkupWithinItsBounds) {
    TestHost host(400, 200);
    const Bounds bounds{10, 10, 120, 60};
    auto& label = host.Add<HtmlLabel>(bounds);
    // Markup writes colours as red, green, blue, while a COLORREF has red in the low byte. The
    // "#FF0000" in the text therefore has to come out as 0x000000FF.
    const COLORREF base = 0x00303030, red = 0x000000FF;
    label.SetFont({L"Tahoma", -12, base});
    label.SetText(
        L"<b>Bold</b> words and <u>under</u><br><font color=\"#FF0000\"><u>red</u>"
        L"</font> then many more words that run on past the bottom of the label");
    const WindowPixels pixels(host.Handle(), WindowPixels::OnScreen);
    // The underlines are solid lines in their run's colour, on the first and second line.
    EXPECT_TRUE(pixels.AnyOf({bounds.Left, bounds.Top, bounds.Right(), bounds.Top + 16}, base));
    EXPECT_TRUE(pixels.AnyOf(ToRect(bounds), red));
    // No red in the top 14 rows shows that the <br> really moved the red run to the second line.
    EXPECT_FALSE(pixels.AnyOf({bounds.Left, bounds.Top, bounds.Right(), bounds.Top + 14}, red));
    // Wrapped down to the bottom, and cut there.
    EXPECT_TRUE(pixels.AnyBut({bounds.Left, bounds.Bottom() - 14, bounds.Right(), bounds.Bottom()},
                              HostColor));
    EXPECT_FALSE(pixels.AnyBut({0, bounds.Bottom(), 400, 200}, HostColor));
    EXPECT_FALSE(pixels.AnyBut({bounds.Right(), 0, 400, 200}, HostColor));
}

// The link resizes itself whenever its text is set. It must do so from its top left corner even
// though it is anchored to the bottom, since the anchors apply when the host is resized and not
// when the text changes.
TEST_F(Controls, WebLabelFitsItsTextAndKeepsItsCorner) {
    TestHost host(400, 200);
    auto& link = host.Add<WebLabel>(Bounds{7, 113, 34, 15}, AnchorLeft | AnchorBottom);
    link.SetFont({L"Tahoma", -12, 0x00C08000, false, false, true});
    link.SetText(L"Hide...");
    const Bounds shortText = link.GetBounds();
    link.SetText(L"Show the help panel");
    const Bounds longText = link.GetBounds();
    EXPECT_EQ(shortText.Left, 7);
    EXPECT_EQ(shortText.Top, 113);
    // The exact width depends on the font, so only a lower limit is asked for here, and further
    // down that the longer text is wider.
    EXPECT_GT(shortText.Width, 10);
    EXPECT_GT(shortText.Height, 10);
    EXPECT_EQ(longText.Left, 7);
    EXPECT_EQ(longText.Top, 113);
    EXPECT_GT(longText.Width, shortText.Width);
    EXPECT_EQ(shortText.Height, 15);
    EXPECT_EQ(longText.Height, 15);
}

TEST_F(Controls, GroupBoxCarriesItsAnchoredControlsWhenItShrinks) {
    // The help panel collapsing to its link: the link follows the bottom edge, the background
    // shape shrinks with the box, the icon stays.
    TestHost host(800, 300);
    auto& box = host.Add<GroupBox>(Bounds{273, 2, 487, 133});
    auto& shape = box.Add<Shape>(Bounds{2, 0, 482, 130}, AnchorAll);
    auto& icon = box.Add<Picture>(Bounds{6, 2, 32, 32});
    auto& link = box.Add<WebLabel>(Bounds{7, 113, 34, 15}, AnchorLeft | AnchorBottom);
    link.SetText(L"Hide...");
    // The distances to the anchored edges stay as designed. The shape ends 3 above the bottom of
    // the box (133 - 130), giving heights of 17 and 128. The link's top is 20 above it (133 -
    // 113), giving 0 and 111. The link's width is read after its text is set, because the text
    // decides it.
    const struct {
        int height;
        Bounds shape, icon, link;
    } steps[] = {
        {20, {2, 0, 482, 17}, {6, 2, 32, 32}, {7, 0, link.GetBounds().Width, 15}},
        {131, {2, 0, 482, 128}, {6, 2, 32, 32}, {7, 111, link.GetBounds().Width, 15}},
    };
    // The second step starts from the collapsed box. It shows that the designed distances survive
    // a size in which the controls hardly fit.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.height);
        box.SetBounds({273, 2, 487, step.height});
        // The client area is as high as the box itself, so no frame or caption takes space from
        // the controls inside.
        EXPECT_EQ(box.ClientExtent().Height, step.height);
        EXPECT_EQ(shape.GetBounds(), step.shape);
        EXPECT_EQ(icon.GetBounds(), step.icon);
        EXPECT_EQ(link.GetBounds(), step.link);
    }
}

TEST_F(Controls, WebLabelTurnsHotUnderTheMouseShowsTheHandAndClicks) {
    TestHost host(400, 200);
    const COLORREF normal = 0x00C08000, hot = 0x00FF0000;
    auto& link = host.Add<WebLabel>(Bounds{20, 30, 34, 15});
    link.SetFont({L"Tahoma", -12, normal, false, false, true});
    link.SetText(L"Hide...");
    int clicks = 0;
    link.OnClick = [&clicks] { ++clicks; };
    const Bounds b = link.GetBounds();
    const RECT area = ToRect(b);
    // The link has no window, so the mouse messages below go to the host in its coordinates, and
    // the host has to find out which control lies under the point.
    const LPARAM over = At(b.Left + 3, b.Top + b.Height / 2), away = At(300, 150);

    const WindowPixels before(host.Handle(), WindowPixels::OnScreen);
    EXPECT_TRUE(before.AnyOf(area, normal));
    EXPECT_FALSE(before.AnyOf(area, hot));

    SendMessageW(host.Handle(), WM_MOUSEMOVE, 0, over);
    EXPECT_TRUE(link.IsHot());
    const WindowPixels under(host.Handle(), WindowPixels::OnScreen);
    EXPECT_TRUE(under.AnyOf(area, hot));
    EXPECT_FALSE(under.AnyOf(area, normal));

    // The cursor is set to the arrow first, so a hand found afterwards can only come from the
    // host's answer to WM_SETCURSOR.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // The low word of lParam is the hit-test code and the high word the mouse message behind the
    // request. A true result tells Windows that the cursor has been chosen and stops it from
    // putting the default one back.
    EXPECT_TRUE(SendMessageW(host.Handle(), WM_SETCURSOR, WPARAM(host.Handle()),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    // LoadCursor returns the same shared handle each time for a system cursor, so comparing
    // handles is enough.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));

    // A click needs the press and the release on the link. Either one alone must count for
    // nothing, including a release on the link after a press elsewhere.
    const struct {
        const char* name;
        LPARAM down, up;
        int clicks;
    } presses[] = {
        {"pressed and released on it", over, over, 1},
        {"released away from it", over, away, 0},
        {"pressed away, released on it", away, over, 0},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        clicks = 0;
        SendMessageW(host.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, p.down);
        SendMessageW(host.Handle(), WM_LBUTTONUP, 0, p.up);
        EXPECT_EQ(clicks, p.clicks);
    }

    SendMessageW(host.Handle(), WM_MOUSEMOVE, 0, away);
    EXPECT_FALSE(link.IsHot());
    const WindowPixels after(host.Handle(), WindowPixels::OnScreen);
    EXPECT_TRUE(after.AnyOf(area, normal));
    EXPECT_FALSE(after.AnyOf(area, hot));
    // The hand from before is replaced first, or the check below would fail on a cursor that was
    // merely left over.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    SendMessageW(host.Handle(), WM_SETCURSOR, WPARAM(host.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_HAND));
}

// --- Group box and anchors ------------------------------------------------------------------

TEST_F(Controls, GroupBoxPaintsItsColourAndHostsGraphicControls) {
    TestHost host(400, 200);
    const COLORREF boxColor = 0x00FEFCFA, fill = 0x00206020;
    // Unlike the shapes and links, the group box is a window with a client area of its own. It
    // covers columns 100 to 299 and rows 20 to 139 of the host, and the points sampled below lie
    // just inside and just outside these edges.
    auto& box = host.Add<GroupBox>(Bounds{100, 20, 200, 120});
    box.SetBackgroundColor(boxColor);
    auto& shape = box.Add<Shape>(Bounds{10, 10, 20, 20});
    shape.SetColors(fill, fill);
    auto& link = box.Add<WebLabel>(Bounds{10, 90, 34, 15});
    link.SetText(L"Hide...");
    int clicks = 0;
    link.OnClick = [&clicks] { ++clicks; };

    const WindowPixels pixels(host.Handle(), WindowPixels::OnScreen);
    EXPECT_EQ(Hex(pixels.At(99, 80)), Hex(HostColor));
    EXPECT_EQ(Hex(pixels.At(100, 80)), Hex(boxColor));
    EXPECT_EQ(Hex(pixels.At(299, 139)), Hex(boxColor));
    EXPECT_EQ(Hex(pixels.At(300, 139)), Hex(HostColor));
    // The shape starts at (10, 10) in the box, which is (110, 30) in the host, so (115, 35) is
    // inside it. The next check, at (15, 15), is where it would appear if its bounds were taken as
    // the host's.
    EXPECT_EQ(Hex(pixels.At(115, 35)), Hex(fill));  // the shape in the box's coordinates
    EXPECT_EQ(Hex(pixels.At(15, 15)), Hex(HostColor));

    const Bounds l = link.GetBounds();
    const LPARAM onLink = At(l.Left + 2, l.Top + l.Height / 2);
    // The press goes to the box's window in the box's coordinates, because the box is the link's
    // host and does the hit testing for it.
    SendMessageW(box.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onLink);
    SendMessageW(box.Handle(), WM_LBUTTONUP, 0, onLink);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, AnchoredControlsFollowTheHostsEdges) {
    const int dx = 40, dy = 25;
    const Bounds designed{50, 60, 100, 30};
    // The client area grows by 40 x 25. An anchor to the right alone moves the control, 50 to 90,
    // while left and right together stretch it, 100 to 140. Top and bottom work the same way: 60
    // becomes 85, or a height of 30 becomes 55.
    const struct {
        const char* name;
        unsigned anchors;
        Bounds after;
    } cases[] = {
        {"left, top", AnchorLeftTop, {50, 60, 100, 30}},
        {"right, top", AnchorRight | AnchorTop, {90, 60, 100, 30}},
        {"left, right", AnchorLeft | AnchorRight | AnchorTop, {50, 60, 140, 30}},
        {"right, bottom", AnchorRight | AnchorBottom, {90, 85, 100, 30}},
        {"left, top, bottom", AnchorLeftTop | AnchorBottom, {50, 60, 100, 55}},
        {"all four", AnchorAll, {50, 60, 140, 55}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(400, 200);
        auto& shape = host.Add<Shape>(designed, c.anchors);
        auto& button = host.Add<GlowButton>(designed, c.anchors);
        auto& box = host.Add<CheckBox>(designed, c.anchors);
        auto& group = host.Add<GroupBox>(designed, c.anchors);
        host.ResizeClient(400 + dx, 200 + dy);
        EXPECT_EQ(shape.GetBounds(), c.after);
        // A windowed control records its bounds and also has a real window. Both are checked,
        // since one could be moved without the other.
        for (WindowedControl* control : std::vector<WindowedControl*>{&button, &box, &group}) {
            EXPECT_EQ(control->GetBounds(), c.after);
            RECT r;
            GetWindowRect(control->Handle(), &r);
            // Given two points, the call converts the whole RECT, both corners, from screen
            // coordinates to the host's client area.
            MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&r), 2);
            EXPECT_EQ(r.left, c.after.Left);
            EXPECT_EQ(r.top, c.after.Top);
            EXPECT_EQ(r.right, c.after.Right());
            EXPECT_EQ(r.bottom, c.after.Bottom());
        }
    }
}

// --- The whole kit on one window --------------------------------------------------------------

TEST_F(Controls, KitScreenshot) {
    // Builds a window from all the kinds of controls, saves it as a picture and checks a few
    // telling pixels. The order of creation matters here: a shape has to be added before the texts
    // and pictures that lie on it, or it would cover them.
    TestHost host(760, 260);
    const FontSpec segoe12{L"Segoe UI", -12, GetSysColor(COLOR_WINDOWTEXT)};

    // The band reaches past the client area on three sides: it runs from x -106 to 764 in a window
    // 760 wide and down to 284 in one 260 high. Of its outline, just the top line at row 212 is
    // visible.
    auto& band =
        host.Add<Shape>(Bounds{-106, 212, 870, 72}, AnchorLeft | AnchorRight | AnchorBottom);
    band.SetColors(0x00F7E3C4, 0x00FCF3E9);
    auto& caption = host.Add<Shape>(Bounds{0, 60, 271, 25});
    caption.SetColors(0x00F9EAD2, 0x00FDF5EE);
    auto& title = host.Add<Label>(Bounds{5, 60, 134, 23});
    title.SetFont({L"Segoe UI Light", -17, 0x00AE662B});
    title.SetAutoSize(Label::AutoSize::Both);
    title.SetText(L"Devizaz 7 Eravezeri");

    auto& run = host.Add<GlowButton>(Bounds{395, 218, 205, 33}, AnchorRight | AnchorBottom);
    run.SetText(L"Run selected");
    run.SetPicture(Resource(L"RUN_PICTURE"));
    auto& close = host.Add<GlowButton>(Bounds{606, 218, 146, 33}, AnchorRight | AnchorBottom);
    close.SetText(L"Close");
    close.SetPicture(Resource(L"CLOSE_PICTURE"));

    auto& tips = host.Add<CheckBox>(Bounds{5, 190, 217, 17}, AnchorLeft | AnchorBottom);
    tips.SetText(L"Show detailed tips");
    tips.SetChecked(true);

    auto& help = host.Add<GroupBox>(Bounds{273, 2, 487, 133});
    help.SetBackgroundColor(0x00FEFCFA);
    auto& description = help.Add<Shape>(Bounds{2, 0, 482, 130}, AnchorAll);
    description.SetColors(0x00FAEFE7, 0x00FEFCFA);
    auto& info = help.Add<Picture>(Bounds{6, 2, 32, 32});
    info.SetFit(Picture::Fit::Center);
    info.SetAutoSize(true);
    info.SetImage(Resource(L"INFO_ICON"));
    auto& text = help.Add<HtmlLabel>(Bounds{7, 36, 472, 77});
    text.SetFont(segoe12);
    text.SetText(
        L"<b>Devizaz 7 Eravezeri</b> gathers the tools that come with Windows: "
        L"management consoles, wizards, Control Panel programs and command-line tools. "
        L"Pick a category on the left, then a tool, and press <b>Run selected</b>.");
    auto& heading = help.Add<Label>(Bounds{41, 7, 128, 22});
    heading.SetFont({L"Segoe UI", -15, 0x009B0000});
    heading.SetWordWrap(true);
    heading.SetText(L"Help");
    auto& link = help.Add<WebLabel>(Bounds{7, 113, 34, 15}, AnchorLeft | AnchorBottom);
    link.SetFont({L"Segoe UI", -12, 0x00C08000, false, false, true});
    link.SetText(L"Hide...");

    // The run button under the real pointer.
    RECT runRect;
    GetWindowRect(run.Handle(), &runRect);
    // The pointer is really moved as well as the message sent, so that the hot state agrees with
    // where Windows knows the mouse to be when the picture is taken.
    SetCursorPos((runRect.left + runRect.right) / 2, (runRect.top + runRect.bottom) / 2);
    SendMessageW(run.Handle(), WM_MOUSEMOVE, 0, At(100, 16));
    ASSERT_TRUE(run.IsHot());
    const WindowPixels pixels(host.Handle(), WindowPixels::OnScreen);

    EXPECT_TRUE(pixels.SaveBmp(L"C:\\orv-controls.bmp"));
    // What the picture must show: the band's top line between the buttons, both faces.
    EXPECT_EQ(Hex(pixels.At(380, 212)), Hex(0x00F7E3C4));
    // Column 380 is clear of the buttons, the first of which starts at 395. Row 212 is the band's
    // pen line and row 240 its fill.
    EXPECT_EQ(Hex(pixels.At(380, 240)), Hex(0x00FCF3E9));
    // Row 218 is the top row of both buttons. No look was set on them, so the default one supplies
    // the expected colours: the hot border under the pointer and the normal one on the other
    // button.
    EXPECT_EQ(Hex(pixels.At(400, 218)), Hex(GlowButtonLook{}.Hot.Border));
    EXPECT_EQ(Hex(pixels.At(610, 218)), Hex(GlowButtonLook{}.Normal.Border));
    PumpMessages();
}

// --- High contrast --------------------------------------------------------------------------

TEST_F(Controls, HighContrastDrawsInSystemColoursAndSwitchesBack) {
    TestHost host(400, 260);
    // Texts are underlined: an underline is a solid line in the text's exact colour.
    auto& shape = host.Add<Shape>(Bounds{300, 10, 40, 40});
    shape.SetColors(0x00F7E3C4, 0x00FCF3E9);
    auto& backdrop = host.Add<Picture>(Bounds{300, 60, 40, 40});
    backdrop.SetImage(HalfOpaque(0x00E0C0A0, 40, 40));
    // Marks the picture as mere decoration. In high contrast it gives way to the window colour,
    // whereas the icon below, which is not marked, must keep its own colours.
    backdrop.SetBackground(true);
    auto& icon = host.Add<Picture>(Bounds{300, 110, 40, 40});
    icon.SetImage(HalfOpaque(0x00206020, 40, 40));
    auto& label = host.Add<Label>(Bounds{10, 10, 150, 20});
    label.SetFont({L"Tahoma", -12, 0x00AE662B, false, false, true});
    label.SetText(L"Title");
    auto& html = host.Add<HtmlLabel>(Bounds{10, 40, 150, 20});
    html.SetFont({L"Tahoma", -12, 0x00303030});
    html.SetText(L"<u>plain</u> <font color=\"#FF0000\"><u>red</u></font>");
    auto& link = host.Add<WebLabel>(Bounds{10, 70, 34, 15});
    link.SetFont({L"Tahoma", -12, 0x00C08000, false, false, true});
    link.SetText(L"Hide...");
    auto& button = host.Add<GlowButton>(Bounds{10, 100, 205, 33});
    button.SetText(L"Run selected");
    auto& focused = host.Add<GlowButton>(Bounds{10, 140, 205, 33});
    focused.SetText(L"Close");
    // One button has the focus and the other does not, so both border colours can be checked in
    // the same picture.
    SetFocus(focused.Handle());
    auto& box = host.Add<CheckBox>(Bounds{10, 190, 200, 17});
    box.SetFont({L"Tahoma", -11, 0x00206020, false, false, true});
    box.SetText(L"Show detailed tips");

    const GlowButtonLook look;
    // Each row names an area and the ink expected there in the two modes. The border areas are one
    // pixel wide, the buttons' left column without its corner rows, so the colours of the face
    // cannot be mistaken for the border.
    const struct {
        const char* name;
        RECT area;
        COLORREF normal, high;
    } inks[] = {
        {"shape", {300, 10, 340, 50}, 0x00FCF3E9, GetSysColor(COLOR_WINDOW)},
        {"background picture", {300, 60, 320, 100}, 0x00E0C0A0, GetSysColor(COLOR_WINDOW)},
        {"icon", {300, 110, 320, 150}, 0x00206020, 0x00206020},
        {"label", {10, 10, 160, 30}, 0x00AE662B, GetSysColor(COLOR_WINDOWTEXT)},
        {"markup, plain", {10, 40, 160, 60}, 0x00303030, GetSysColor(COLOR_WINDOWTEXT)},
        {"markup, red", {10, 40, 160, 60}, 0x000000FF, GetSysColor(COLOR_WINDOWTEXT)},
        {"link", ToRect(link.GetBounds()), 0x00C08000, GetSysColor(COLOR_HOTLIGHT)},
        {"button caption", {50, 101, 214, 132}, 0x008C5337, GetSysColor(COLOR_BTNTEXT)},
        {"button border", {10, 101, 11, 132}, look.Normal.Border, GetSysColor(COLOR_WINDOWTEXT)},
        {"focused button border", {10, 141, 11, 172}, look.Hot.Border, GetSysColor(COLOR_HOTLIGHT)},
        {"check box caption", {30, 190, 210, 207}, 0x00206020, GetSysColor(COLOR_WINDOWTEXT)},
    };
    // Declared after the host, so it is destroyed first, while the window whose handle it was
    // given still exists.
    testsupport::HighContrastSwitch highContrast(host.Handle());
    // The last pass proves that the designed colours come back. A control that overwrote its own
    // colours when high contrast came on would pass the first two and fail the third.
    for (const bool on : {false, true, false}) {
        highContrast.Set(on);
        const WindowPixels pixels(host.Handle(), WindowPixels::OnScreen);
        for (const auto& ink : inks) {
            SCOPED_TRACE(std::string(ink.name) + (on ? ", high contrast" : ", normal"));
            const COLORREF want = on ? ink.high : ink.normal, other = on ? ink.normal : ink.high;
            EXPECT_TRUE(pixels.AnyOf(ink.area, want)) << Hex(want);
            // The icon expects the same colour in both modes, and a system colour may happen to
            // equal a designed one. Asking for the absence of a colour that is also wanted could
            // not succeed.
            if (other != want) {
                EXPECT_FALSE(pixels.AnyOf(ink.area, other)) << Hex(other);
            }
        }
    }
}

// Destroying a host object whose windows still exist (as a test fixture or an early exit does)
// sends it messages from its dying children; none may reach freed lists.
LONG g_accessViolations = 0;
// A vectored handler sees an exception before the ordinary handlers do, so an access violation is
// counted even if something further up swallows it. Returning "continue search" leaves the
// handling as it would be without it. The count is interlocked because the handler runs on
// whichever thread faults.
LONG CALLBACK CountAccessViolations(EXCEPTION_POINTERS* e) {
    if (e->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
        InterlockedIncrement(&g_accessViolations);
    return EXCEPTION_CONTINUE_SEARCH;
}

TEST_F(Controls, AHostDiesWithItsWindowsWithoutTouchingWhatIsGone) {
    // The 1 puts the handler at the front of the list, ahead of others that might stop the search.
    void* handler = AddVectoredExceptionHandler(1, CountAccessViolations);
    ASSERT_NE(handler, nullptr);
    g_accessViolations = 0;
    {
        // The link goes first; the focused button, dying last, hands the focus to the host,
        // whose handler looks at its graphic controls.
        auto host = std::make_unique<TestHost>(400, 200);
        auto& link = host->Add<WebLabel>(Bounds{10, 60, 60, 15});
        link.SetText(L"Link");
        auto& box = host->Add<CheckBox>(Bounds{10, 90, 100, 17});
        box.SetText(L"Box");
        auto& button = host->Add<GlowButton>(Bounds{10, 10, 100, 30});
        SetFocus(button.Handle());
        PumpMessages();
        host.reset();
        // Handles whatever was posted while the windows were being destroyed, so that a late
        // message counts in the result too.
        PumpMessages();
    }
    // Removed before the final check, so it is not left installed for the tests that follow.
    RemoveVectoredExceptionHandler(handler);
    EXPECT_EQ(g_accessViolations, 0);
}

}  // namespace

namespace {

// A scene with what splits badly: a gradient, text, a dotted focus cue, a hatched pattern and a
// shape, all crossing where the bands meet.
void PaintScene(HDC dc, const RECT& area) {
    // Just this fill follows the area given. Everything after it is drawn at fixed coordinates, so
    // each band draws the full scene and its buffer cuts off the rest.
    FillSolid(dc, area, 0x00FFFFFF);
    FillVerticalGradient(dc, {5, 3, 150, 290}, 0x00F0C080, 0x00203040);
    Font font = MakeFont(L"Tahoma", -40, true);
    // Declared after the font and so destroyed before it: the font is out of the DC by the time it
    // is deleted. The hatch brush needs no such care, as FillRect takes it as an argument.
    SelectIn selected(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x00102030);
    RECT text = {10, 20, 300, 290};
    DrawTextW(dc, L"Bands\nmeet here\nunseen", -1, &text, 0);
    DrawFocusCue(dc, {2, 1, 297, 297});
    // A hatch is laid out from the DC's brush origin and not from the corner of the rectangle.
    // Bands painted in a buffer of their own match the single buffer only if that origin is
    // carried from band to band.
    Brush hatch(CreateHatchBrush(HS_DIAGCROSS, 0x00008000));
    const RECT hatched = {160, 0, 290, 300};
    FillRect(dc, &hatched, hatch.Get());
    Ellipse(dc, 60, 17, 240, 261);
}

// The area painted the way it was before bands: one buffer the size of the area.
void PaintInOneBuffer(HDC target, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    MemoryDc dc(target);
    // The bitmap is made to match the target and not the memory DC. A new memory DC holds a
    // monochrome bitmap, and one made compatible with it would have no colours.
    Bitmap bitmap(CreateCompatibleBitmap(target, width, height));
    SelectIn selected(dc.Get(), bitmap.Get());
    // Maps the area's corner to pixel (0, 0) of the buffer, so the scene can use its usual
    // coordinates. For the area {7, 13, 281, 299}, the buffer is 274 x 286 and the point (7, 13)
    // lands on its first pixel.
    SetWindowOrgEx(dc.Get(), area.left, area.top, nullptr);
    PaintScene(dc.Get(), area);
    // The source point is in the buffer's logical coordinates too, so it is the area's corner and
    // not (0, 0).
    BitBlt(target, area.left, area.top, width, height, dc.Get(), area.left, area.top, SRCCOPY);
}

}  // namespace

// The program links its own answers to the C++ runtime's failed checks (to leave the runtime's
// string code out): they must still be exceptions, caught as before and named in the report.
TEST(RuntimeChecks, FailedChecksStayCatchableAndNameThemselvesInTheErrorReport) {
    const std::wstring text = L"abc";
    // The failing calls sit just past what is allowed: substr(3) on three characters would still
    // give an empty string, and 4 is the first position that throws. The two reserve calls ask for
    // more than max_size(), which is refused before memory is requested.
    const struct {
        std::function<void()> fail;
        const wchar_t* report;
    } cases[] = {
        {[&] { (void)text.substr(4); },
         L"basic_string::substr: __pos (which is 4) > this->size() (which is 3)"},
        {[&] { (void)text.at(3); },
         L"basic_string::at: __n (which is 3) >= this->size() (which is 3)"},
        {[] { std::vector<int>(2).at(7); },
         L"vector::_M_range_check: __n (which is 7) >= this->size() (which is 2)"},
        {[] { std::wstring().reserve(std::wstring().max_size() + 1); },
         L"basic_string::_M_create"},
        {[] { std::vector<char> v; v.reserve(v.max_size() + 1); }, L"vector::reserve"},
        {[] { std::function<void()>()(); }, L"bad_function_call"},
    };
    for (const auto& c : cases) {
        try {
            c.fail();
            // Reached when the call did not throw. The report is plain ASCII, so copying it
            // character by character into a narrow string loses nothing.
            ADD_FAILURE() << "no exception for " << std::string(c.report, c.report + wcslen(c.report));
        } catch (const std::exception&) {
            // Called inside the catch block because the text is that of the exception being
            // handled, and outside it there is none.
            EXPECT_EQ(CurrentExceptionText(), c.report);
        }
    }
}

TEST(PaintInBands, BandsTileTheAreaAsCutAndPaintWhatOneBufferWould) {
    struct Case {
        const char* Name;
        RECT Area;
        // Chooses where a band that starts at top should end. The limit is the furthest it should
        // go, and the result may ignore that, as the cases below do on purpose.
        std::function<int(int top, int limit)> Cut;
    };
    const auto rowsOf = [](int height) {  // whole rows of a list starting at 0
        return [height](int top, int limit) {
            // The last row boundary that is not past the limit. With rows of 37 and a limit of
            // 100, this is 74.
            const int bottom = (limit / height) * height;
            // If no whole row ends within the limit, the band runs to the end of the row that
            // contains top. With rows of 230, a top of 5 and a limit of 100, the boundary is 0, so
            // the cut becomes (5 / 230 + 1) * 230 = 230.
            return bottom > top ? bottom : (top / height + 1) * height;
        };
    };
    // The last two cases return cuts that cannot be used as they are. One before the top must
    // still give a band with some height, or the painting would not move on, and one past the area
    // must end at the area's bottom.
    const Case cases[] = {
        {"at the budget", {0, 0, 300, 300}, [](int, int limit) { return limit; }},
        {"an odd area", {7, 13, 281, 299}, [](int, int limit) { return limit; }},
        {"whole rows", {0, 0, 300, 300}, rowsOf(37)},
        {"rows taller than a band", {0, 5, 300, 300}, rowsOf(230)},
        {"a cut before the top", {3, 3, 290, 297}, [](int top, int) { return top - 5; }},
        {"a cut past the area", {0, 0, 300, 300}, [](int, int) { return 10000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WindowPixels banded({300, 300}), whole({300, 300});
        // Both surfaces start in a red that the scene does not use. Where the area is smaller than
        // the surface, paint that spills over its edges shows up as a difference.
        FillSolid(banded.Dc(), {0, 0, 300, 300}, 0x000000FF);
        FillSolid(whole.Dc(), {0, 0, 300, 300}, 0x000000FF);
        std::vector<RECT> bands;
        PaintInBands(
            banded.Dc(), c.Area,
            [&bands](HDC dc, const RECT& band) {
                bands.push_back(band);
                PaintScene(dc, band);
            },
            c.Cut);
        PaintInOneBuffer(whole.Dc(), c.Area);
        // GDI may hold drawing calls back in a batch. They have to be carried out before the
        // pixels are compared.
        GdiFlush();

        // Stops the test here if there are no bands, because front() and back() must not be called
        // on an empty vector.
        ASSERT_FALSE(bands.empty());
        EXPECT_EQ(bands.front().top, c.Area.top);
        EXPECT_EQ(bands.back().bottom, c.Area.bottom);
        // The bands must tile the area: full width, none empty, and each starting where the one
        // before it ended. A gap would leave red pixels, and an overlap would paint rows twice.
        for (size_t i = 0; i < bands.size(); ++i) {
            EXPECT_EQ(bands[i].left, c.Area.left);
            EXPECT_EQ(bands[i].right, c.Area.right);
            EXPECT_LT(bands[i].top, bands[i].bottom);
            if (i > 0) {
                EXPECT_EQ(bands[i].top, bands[i - 1].bottom);
            }
        }
        EXPECT_EQ(banded.Differing(whole), 0);
    }
    // Several bands, and the cuts honoured.
    std::vector<int> bottoms;
    WindowPixels pixels({300, 300});
    PaintInBands(
        pixels.Dc(), {0, 0, 300, 300},
        [&bottoms](HDC, const RECT& band) { bottoms.push_back(band.bottom); }, rowsOf(37));
    // With three bands or more, the loop below has at least two inner cuts to look at.
    ASSERT_GT(bottoms.size(), 2u);
    // The last band is left out because it ends with the area, at 300, which is not a multiple of
    // 37.
    for (size_t i = 0; i + 1 < bottoms.size(); ++i) {
        EXPECT_EQ(bottoms[i] % 37, 0) << i;
    }
    bottoms.clear();
    PaintInBands(
        pixels.Dc(), {0, 5, 300, 300},
        [&bottoms](HDC, const RECT& band) { bottoms.push_back(band.bottom); }, rowsOf(230));
    // The first band runs from 5 to 230. For the second, the next boundary would be 460, which the
    // area cuts to 300.
    EXPECT_EQ(bottoms, (std::vector<int>{230, 300}));  // the tall row whole, in a band of its own
}

TEST(PaintInBands, APaintWithinAPaintDrawsStraightToItsTarget) {
    WindowPixels outer({200, 200}), inner({50, 50});
    bool innerPainted = false;
    PaintInBands(outer.Dc(), {0, 0, 200, 200}, [&](HDC dc, const RECT& band) {
        FillSolid(dc, band, 0x0000FF00);
        // The callback runs once for each band, so the flag confines the nested paint to the
        // first. The fill stands before it because the later bands have to be filled as well.
        if (innerPainted) return;
        innerPainted = true;
        // Started while the outer band is filled but not yet finished. If the nested paint drew
        // into the same buffer, its blue would reach the outer surface along with that band.
        PaintInBands(inner.Dc(), {0, 0, 50, 50},
                     [](HDC dc, const RECT& area) { FillSolid(dc, area, 0x00FF0000); });
    });
    GdiFlush();
    EXPECT_TRUE(innerPainted);
    EXPECT_EQ(inner.At(25, 25), 0x00FF0000u);
    // The last row belongs to the last band, painted after the nested call, and (0, 0) to the
    // first, which the nested call interrupted. Both have to be the outer green.
    EXPECT_EQ(outer.At(100, 199), 0x0000FF00u);
    EXPECT_EQ(outer.At(0, 0), 0x0000FF00u);
}

TEST(GdiMeasurer, EachFontKeepsItsOwnWidthsWhateverOrderTheyAreAskedIn) {
    MemoryDc dc;
    GdiMeasurer measurer(dc.Get());
    markup::RunStyle plain = BaseStyle(L"Tahoma", -11, 0), bold = plain, big = plain,
                     otherFace = BaseStyle(L"Courier New", -11, 0);
    bold.Bold = true;
    big.SizePoints = 20;
    // The reference is measured with a font made anew for each call, so it cannot share a mix-up
    // with the measurer. A size of 20 points at 96 dpi gives a height of 27 pixels, passed as
    // negative to mean the character height and not that of the cell.
    const auto measured = [&dc](const markup::RunStyle& style, const std::wstring& text, int dpi) {
        Font font = MakeFont(style.Face.c_str(), -MulDiv(style.SizePoints, dpi, 72), style.Bold,
                             style.Italic, style.Underline);
        // The DC is shared with the measurer, which leaves its last font selected there. SelectIn
        // puts that font back afterwards, so the DC holds what the measurer left in it.
        SelectIn selected(dc.Get(), font.Get());
        SIZE size{};
        GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const std::wstring texts[] = {L"Wide", L"a longer piece of a line of text", L"Wide"};
    // The second round asks again for widths the measurer has already given. Within a round, the
    // plain style comes first and last, so a width or font left over from the style before it
    // would show.
    for (int round = 0; round < 2; ++round) {
        for (const std::wstring& text : texts) {
            for (const markup::RunStyle* style : {&plain, &bold, &big, &otherFace, &plain}) {
                EXPECT_EQ(measurer.Width(*style, text.c_str(), text.size()),
                          measured(*style, text, 96))
                    << "round " << round;
            }
        }
    }
    // Shows that the fonts really differ in width. If they did not, the comparisons above would
    // pass even with the fonts mixed up.
    EXPECT_NE(measurer.Width(big, L"Wide", 4), measurer.Width(plain, L"Wide", 4));
    // A new scale measures anew, in fonts made for it.
    measurer.SetDpi(192);
    EXPECT_EQ(measurer.Width(plain, L"Wide", 4), measured(plain, L"Wide", 192));
    EXPECT_EQ(measurer.Width(bold, L"Wide", 4), measured(bold, L"Wide", 192));
}

// The measurer keeps its last font in the DC between words; the DC gets its own font back before
// any of the measurer's fonts is deleted (Windows does not delete a font a DC holds).
TEST(GdiMeasurer, GivesTheDcItsFontBackBeforeItsOwnFontsGo) {
    MemoryDc dc;
    // The font the DC was created with. Comparing handles later tells whether the measurer has
    // taken its own font out.
    const HGDIOBJ original = GetCurrentObject(dc.Get(), OBJ_FONT);
    const markup::RunStyle plain = BaseStyle(L"Tahoma", -11, 0);
    int at96 = 0;
    {
        GdiMeasurer measurer(dc.Get());
        at96 = measurer.Width(plain, L"Wide", 4);
        EXPECT_GT(at96, 0);
        // The measurer's font stays selected after Width returns, which spares a selection when
        // the next word has the same style.
        EXPECT_NE(GetCurrentObject(dc.Get(), OBJ_FONT), original);
        measurer.SetDpi(192);
        // Changing the scale makes the fonts of the old one useless. The DC must have its own font
        // back by then, before they are deleted.
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_FONT), original);
        // Twice the resolution should about double the width. One and a half times leaves room for
        // rounding and for the font's own widths at small sizes.
        EXPECT_GT(measurer.Width(plain, L"Wide", 4), at96 * 3 / 2);
    }
    // The measurer is gone at this point, so its destructor has to have given the font back. The
    // DC is declared outside the block in order to outlive it.
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_FONT), original);
}

// A picture told to keep a DC for drawing keeps it from its first draw on; moving it carries the
// DC along, and replacing or destroying it must still delete its bitmap. Windows refuses to
// delete a bitmap that a DC holds; Wine puts the deletion off until the DC lets it go, so under
// Wine the last checks hold whichever goes first.
TEST(Image, KeepingItsDcDrawsAlikeEveryTimeAndMovedAndLetsItsBitmapGo) {
    // Draws on white and returns one pixel from each half of the picture. Column 2 lies in the
    // opaque half, columns 0 to 7, and column 13 in the transparent one, where the white must
    // remain.
    const auto drawn = [](const Image& image) {
        WindowPixels pixels({16, 8});
        FillSolid(pixels.Dc(), {0, 0, 16, 8}, 0x00FFFFFF);
        image.Draw(pixels.Dc(), 0, 0, 16, 8);
        return std::make_pair(pixels.At(2, 4), pixels.At(13, 4));
    };
    const std::pair<COLORREF, COLORREF> expected = {0x00204080, 0x00FFFFFF};

    Image image = HalfOpaque(0x00204080, 16, 8);
    EXPECT_EQ(drawn(image), expected) << "drawn with a DC of the draw alone";
    image.KeepSourceDc();
    EXPECT_EQ(drawn(image), expected);
    EXPECT_EQ(drawn(image), expected) << "drawn again";

    // Just the raw handle is kept. It is used later to ask Windows whether the bitmap still
    // exists, after the picture that owned it has changed.
    const HBITMAP first = image.Handle();
    Image moved = std::move(image);
    EXPECT_TRUE(image.Empty());
    // The picture moved from is empty, and drawing it must do nothing, so both pixels stay white.
    EXPECT_EQ(drawn(image), std::make_pair(COLORREF(0x00FFFFFF), COLORREF(0x00FFFFFF)));
    EXPECT_EQ(drawn(moved), expected) << "drawn after the move";
    // GetObjectType names the kind of a live GDI object and gives 0 for a handle that no longer
    // refers to one. The move must have handed the bitmap over and not deleted it.
    EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BITMAP));

    moved = HalfOpaque(0x00802040, 16, 8);
    EXPECT_EQ(GetObjectType(first), 0u) << "the replaced picture's bitmap is deleted";
    // The new picture has not been told to keep a DC, so it is told here. The draw that follows
    // makes it hold one, which the checks on its destruction depend on.
    moved.KeepSourceDc();
    EXPECT_EQ(drawn(moved), std::make_pair(COLORREF(0x00802040), COLORREF(0x00FFFFFF)));

    const HBITMAP second = moved.Handle();
    // An assignment that frees its own bitmap before taking over the other's would destroy the
    // picture here, where the two are the same object.
    moved = std::move(moved);
    EXPECT_EQ(drawn(moved), std::make_pair(COLORREF(0x00802040), COLORREF(0x00FFFFFF)))
        << "moved onto itself";
    {
        // Takes over the bitmap and is destroyed at the end of the block. By then it has been
        // drawn with a kept DC, so that DC has to let go of the bitmap for the deletion to
        // succeed.
        Image gone = std::move(moved);
        EXPECT_EQ(drawn(gone), std::make_pair(COLORREF(0x00802040), COLORREF(0x00FFFFFF)));
    }
    EXPECT_EQ(GetObjectType(second), 0u) << "a destroyed picture's bitmap is deleted";
}
