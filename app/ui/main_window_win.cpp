#include "ui/main_window.h"

#include "catalogue/availability.h"
#include "catalogue/running_windows.h"
#include "catalogue/system_folders.h"
#include "common/decimal_text.h"
#include "common/error.h"
#include "common/system_message.h"
#include "controls/display_scale.h"
#include "controls/drawing/drawing.h"
#include "controls/markup.h"
#include "controls/resource.h"
#include "settings/module_path.h"
#include "suite/suite.h"
#include "ui/caption.h"
#include "ui/window_logic.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

// Windows 8.1's; headers for XP leave it out.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace ui {

using controls::AnchorAll;
using controls::AnchorBottom;
using controls::AnchorLeft;
using controls::AnchorLeftTop;
using controls::AnchorRight;
using controls::AnchorTop;
using controls::Bounds;
using controls::FontSpec;
namespace markup = controls::markup;

namespace {

const wchar_t* const LanguageErrorText =
    L"Error loading language file. Please reinstall the application.";
const wchar_t* const SuiteKey = L"Software\\Orvalde";
// After the utility list is filled: look for the listed tools' files. A timer, because its
// message comes after the paint, so that the list shows before the file system is asked.
constexpr UINT_PTR CheckToolsTimer = 1;
const wchar_t* const ModuleKey = L"Software\\Orvalde\\Windows Utils";

// The design's placeholder for the help text; start-up replaces it.
const wchar_t* const DesignHelpText =
    L"Windows comes with many useful tools that have no place in the Start menu. Choose a "
    L"category on the left, pick a tool in the list and start it with a double click, Enter or "
    L"the run button.";

// Why the logo library would not load, in words: the system's own texts for these codes name no
// file, or hold a "%1" meant to be filled in.
std::wstring LogoLoadFailure(const std::wstring& path, DWORD error) {
    const std::wstring library = L"The logo library " + path;
    const std::wstring code = L" (error " + DecimalText(error) + L").";
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_MOD_NOT_FOUND:
            return library + L" was not found" + code;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return library + L" cannot be opened: access is denied" + code;
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_BAD_FORMAT:
        case ERROR_INVALID_EXE_SIGNATURE:
            return library + L" is not a valid library file" + code;
        case ERROR_FILE_INVALID:  // an empty file cannot be mapped
            return library + L" is empty or damaged" + code;
        case ERROR_CRC:
        case ERROR_FILE_CORRUPT:
        case ERROR_DISK_CORRUPT:
            return library + L" is damaged" + code;
    }
    std::wstring text = win::SystemMessage(error);
    for (size_t at = text.find(L"%1"); at != std::wstring::npos;
         at = text.find(L"%1", at + path.size()))
        text.replace(at, 2, path);
    return L"Cannot load the logo library " + path + L": " + text;
}

controls::Image PictureResource(const wchar_t* name) {
    const controls::ResourceBytes bytes =
        controls::FindResourceBytes(GetModuleHandleW(nullptr), name, MAKEINTRESOURCEW(10));
    return controls::Image::FromBytes(bytes.Data, bytes.Size);
}

// Every picture is drawn for 100, 150, 200 and 300 %: the percent of the one for dpi. A variant's
// name is the design's with "_" and its percent after it.
int VariantFor(int dpi) {
    return controls::PictureVariant(dpi, {100, 150, 200, 300});
}

std::wstring VariantName(const std::wstring& name, int percent) {
    return percent == 100 ? name : name + L"_" + DecimalText(percent);
}

// How a picture made for one scale is brought to another.
enum class Sizing {
    Exact,    // to the designed size, scaled
    Strip,    // a strip of 32 x 32 icons: each icon to the scaled 32
    Stretch,  // not at all: it is stretched to its control when drawn
};

// A picture drawn for dpi from the variant drawn for the nearest scale above it, made smaller to
// the scaled design's size (the design's size is the variant's at 100 %).
controls::Image PictureFor(controls::Image image, int percent, int dpi, Sizing sizing) {
    if (image.Empty() || sizing == Sizing::Stretch) return image;
    constexpr int Icon = 32;
    const int designWidth = controls::Rescaled(image.Width(), percent, 100);
    const int designHeight = controls::Rescaled(image.Height(), percent, 100);
    int width = controls::Scaled(designWidth, dpi), height = controls::Scaled(designHeight, dpi);
    if (sizing == Sizing::Strip) {
        width = designWidth / Icon * controls::Scaled(Icon, dpi);
        height = controls::Scaled(Icon, dpi);
    }
    if (width == image.Width() && height == image.Height()) return image;
    controls::Image resized = image.Resized(width, height);
    if (resized.Empty()) return image;
    return resized;
}

// A picture's vector drawing: the resource name + "_DRAWING". Empty when there is none.
controls::Drawing DrawingResource(const wchar_t* name) {
    const std::wstring resource = std::wstring(name) + L"_DRAWING";
    const controls::ResourceBytes bytes = controls::FindResourceBytes(
        GetModuleHandleW(nullptr), resource.c_str(), MAKEINTRESOURCEW(10));
    return controls::Drawing::Parse(bytes.Data, bytes.Size);
}

// Above 100 % a picture is drawn from its vector drawing at the scale itself: the design's
// pixels would only blur when made larger. Empty without a drawing.
// (A strip of icons is drawn icon by icon instead: see MakeIconLists.)
controls::Image DrawnPicture(const wchar_t* name, int dpi) {
    const controls::Drawing drawing = DrawingResource(name);
    if (drawing.Empty()) return controls::Image();
    return controls::Image::FromDecoded(drawing.Render(
        controls::Scaled(drawing.CellWidth(), dpi), controls::Scaled(drawing.CellHeight(), dpi)));
}

controls::Image PictureResource(const wchar_t* name, int dpi, Sizing sizing) {
    if (dpi > controls::DesignDpi && sizing != Sizing::Strip) {
        controls::Image drawn = DrawnPicture(name, dpi);
        if (!drawn.Empty()) return drawn;
    }
    return PictureFor(PictureResource(name), 100, dpi, sizing);
}

FontSpec Font(const wchar_t* face, int height, COLORREF color, bool underline = false) {
    FontSpec font;
    font.Face = face;
    font.Height = height;
    font.Color = color;
    font.Underline = underline;
    return font;
}

}  // namespace

controls::GridSettings ListSettings(bool utilities) {
    controls::GridSettings s;
    s.ColumnCount = 3;
    s.RowCount = 1;
    s.DefaultRowHeight = 35;
    s.HomeEndFirstLastRow = true;
    s.SelectionColor = 0x00EACAB6;
    s.SelectionColorTo = 0x00FFE9D5;
    s.SelectionMirrorColor = 0x00E6D6B9;
    s.SelectionMirrorColorTo = 0x00FFF1D9;
    if (utilities) {
        s.RowHeight = 20;
        s.ColumnWidths = {5, 20, 20};
        s.WordWrap = true;
        s.WheelRows = 2;
        s.ThumbTracking = true;
        s.Font = Font(L"Segoe UI", -12, 0x00313131);
        s.SelectionTextColor = 0x00755222;
    } else {
        s.RowHeight = 35;
        s.ColumnWidths = {5, 100, 100};
        s.WordWrap = false;
        s.WheelRows = 0;
        s.ThumbTracking = false;
        s.Font = Font(L"Segoe UI", -14, 0x004D4D4D);
        s.SelectionTextColor = 0x00986A2C;
    }
    return s;
}

namespace {

// Suspends a list's repainting for a scope, whatever leaves it.
class UpdateBracket {
public:
    explicit UpdateBracket(controls::Grid& grid) : grid_(grid) { grid_.BeginUpdate(); }
    ~UpdateBracket() { grid_.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    controls::Grid& grid_;
};

}  // namespace

TfmWinUtilities::TfmWinUtilities(catalogue::ShellSink& shell)
    : controls::ControlHost(nullptr), shell_(shell) {}

TfmWinUtilities::~TfmWinUtilities() = default;

bool TfmWinUtilities::CreateWindowAndControls() {
    if (!RegisterWindowClass(MainWindowClass, CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr,
                             LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))))
        return false;
    RECT outer = {0, 0, DesignClientWidth, DesignClientHeight};
    AdjustWindowRectEx(&outer, Style, FALSE, ExStyle);
    if (!CreateWindowOf(MainWindowClass, ExStyle, Style, L"fmWinUtilities", CW_USEDEFAULT,
                        CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr))
        return false;
    // The scale of the monitor the window was made on; the design's size is made for 96 dpi.
    SetDpi(controls::WindowDpi(Handle()));
    if (Dpi() != controls::DesignDpi) {
        const RECT scaled = OuterRect(Dpi());
        MoveOwn(nullptr, scaled.right - scaled.left, scaled.bottom - scaled.top);
        SetIcons();
    }
    SetBackgroundColor(BackgroundColor);
    CreateControls();
    CenterOnDesktop();
    return true;
}

bool TfmWinUtilities::CreateDesigned() {
    return CreateWindowAndControls();
}

bool TfmWinUtilities::Create() {
    if (!CreateWindowAndControls()) return false;
    if (!FormCreate()) {
        DestroyWindow(Handle());
        return false;
    }
    return true;
}

namespace {

// How a designed control looks when it is created; each kind of control reads only the fields
// it has. Plain data, so that the table of the window is data rather than code.
struct Look {
    COLORREF Pen = 0, Fill = 0;        // shapes
    const wchar_t* Picture = nullptr;  // a compiled-in picture
    controls::Picture::Fit Fit = controls::Picture::Fit::TopLeft;
    bool Backdrop = false;          // a picture that is decoration, left out in high contrast
    bool AutoSize = false;          // pictures and labels take their content's size
    const wchar_t* Face = nullptr;  // of the text; null: the system's interface face
    int Height = 0;
    COLORREF Color = 0;
    bool Underline = false;
    const wchar_t* Text = nullptr;  // the caption until start-up sets its own
    bool WordWrap = false;
    COLORREF HotColor = 0;     // the link under the mouse
    COLORREF Background = 0;   // the help panel
    bool UtilityList = false;  // which list's settings and icons a grid takes
    bool Hidden = false;       // a button shown only once there is a choice
    bool Checked = false;      // the check box
};

// A text colour that stands for the system's window text colour, which no design colour is.
constexpr COLORREF WindowText = 0xFF000000;

constexpr Look ShapeLook(COLORREF pen, COLORREF fill) {
    Look l;
    l.Pen = pen;
    l.Fill = fill;
    return l;
}

constexpr Look PictureLook(const wchar_t* resource, controls::Picture::Fit fit, bool autoSize) {
    Look l;
    l.Picture = resource;
    l.Fit = fit;
    l.AutoSize = autoSize;
    return l;
}

constexpr Look BackdropLook(const wchar_t* resource) {
    Look l = PictureLook(resource, controls::Picture::Fit::Stretch, false);
    l.Backdrop = true;
    return l;
}

constexpr Look TextLook(const wchar_t* face, int height, COLORREF color, const wchar_t* text,
                        bool underline = false) {
    Look l;
    l.Face = face;
    l.Height = height;
    l.Color = color;
    l.Text = text;
    l.Underline = underline;
    return l;
}

constexpr Look ButtonLook(const wchar_t* resource, const wchar_t* text, bool hidden) {
    Look l = TextLook(nullptr, -13, 0x008C5337, text, /*underline=*/true);
    l.Picture = resource;
    l.Hidden = hidden;
    return l;
}

constexpr Look ListLook(bool utilities) {
    Look l;
    l.UtilityList = utilities;
    return l;
}

constexpr Look TitleLook() {
    Look l = TextLook(L"Segoe UI Light", -17, 0x00AE662B, L"Devizaz 7 Eravezeri");
    l.AutoSize = true;
    return l;
}

constexpr Look TipsLook() {
    Look l = TextLook(L"Tahoma", -11, WindowText, L"Show detailed tips");
    l.Checked = true;
    return l;
}

constexpr Look PanelLook() {
    Look l;
    l.Background = 0x00FEFCFA;
    return l;
}

constexpr Look HelpTitleLook() {
    Look l = TextLook(L"Segoe UI", -15, 0x009B0000, L"Help");
    l.WordWrap = true;
    return l;
}

constexpr Look LinkLook() {
    Look l = TextLook(L"Segoe UI", -12, 0x00C08000, L"Hide...", /*underline=*/true);
    l.HotColor = 0x00FF0000;
    return l;
}

FontSpec FontOf(const Look& look) {
    return Font(look.Face ? look.Face : controls::SystemInterfaceFace(), look.Height,
                look.Color == WindowText ? GetSysColor(COLOR_WINDOWTEXT) : look.Color,
                look.Underline);
}

// A member of the window and the kind of control it holds, in one.
template <typename Control>
using MemberOf = Control* TfmWinUtilities::*;
using Member = std::variant<MemberOf<controls::Shape>, MemberOf<controls::Picture>,
                            MemberOf<controls::Label>, MemberOf<controls::HtmlLabel>,
                            MemberOf<controls::WebLabel>, MemberOf<controls::Grid>,
                            MemberOf<controls::GlowButton>, MemberOf<controls::CheckBox>,
                            MemberOf<controls::GroupBox>, MemberOf<controls::EditBox>>;

struct DesignedControl {
    Member Control;
    bool InHelpPanel;  // placed in the help panel's client area rather than the window's
    Bounds Place;
    unsigned Anchors;
    Look Style;
};

using W = TfmWinUtilities;
using Fit = controls::Picture::Fit;
constexpr bool Window = false, HelpPanel = true;
constexpr unsigned LeftTopBottom = AnchorLeft | AnchorTop | AnchorBottom;
constexpr unsigned LeftRightBottom = AnchorLeft | AnchorRight | AnchorBottom;
constexpr unsigned RightBottom = AnchorRight | AnchorBottom;
constexpr unsigned LeftBottom = AnchorLeft | AnchorBottom;

// The window as designed, in creation order: graphic controls are painted in this order, and
// windowed ones lie above all of them.
// clang-format off
const DesignedControl DesignedControls[] = {
    {&W::ShapeLeft,         Window,    {-1, -65, 272, 588},   LeftTopBottom,
     ShapeLook(0x00F7E3C4, 0x00FFFFFF)},
    {&W::imgBackLeft,       Window,    {0, -66, 270, 589},    LeftTopBottom,
     BackdropLook(L"LEFT_BACKGROUND")},
    // The logo comes from the logo library at start-up.
    {&W::imgOrvalde,        Window,    {70, 14, 167, 35},     AnchorLeftTop,
     PictureLook(nullptr, Fit::Center, true)},
    {&W::ShapeCaption,      Window,    {0, 60, 271, 25},      AnchorLeftTop,
     ShapeLook(0x00F9EAD2, 0x00FDF5EE)},
    {&W::imgMainLogo,       Window,    {3, -1, 64, 64},       AnchorLeftTop,
     PictureLook(L"MAIN_LOGO", Fit::TopLeft, true)},
    {&W::ShapeBottom,       Window,    {-106, 479, 870, 72},  LeftRightBottom,
     ShapeLook(0x00F7E3C4, 0x00FCF3E9)},
    {&W::albLogoText,       Window,    {5, 60, 134, 23},      AnchorLeftTop,     TitleLook()},
    {&W::GridAppList,       Window,    {273, 138, 487, 338},  AnchorAll,         ListLook(true)},
    {&W::GridCategories,    Window,    {3, 91, 264, 354},     LeftTopBottom,     ListLook(false)},
    {&W::btWinProgsRun,     Window,    {395, 485, 205, 33},   RightBottom,
     ButtonLook(L"RUN_PICTURE", L"Запустить выбранное", true)},
    {&W::cbShowTips,        Window,    {5, 451, 217, 17},     LeftBottom,        TipsLook()},
    {&W::agbHelp,           Window,    {273, 2, 487, 133},    AnchorLeftTop,     PanelLook()},
    {&W::shapeDescription,  HelpPanel, {2, 0, 482, 130},      AnchorAll,
     ShapeLook(0x00FAEFE7, 0x00FEFCFA)},
    {&W::imgInfo,           HelpPanel, {6, 2, 32, 32},        AnchorLeftTop,
     PictureLook(L"INFO_ICON", Fit::Center, true)},
    {&W::lbInfoDescription, HelpPanel, {7, 36, 472, 77},      AnchorLeftTop,
     TextLook(L"Segoe UI", -12, WindowText, DesignHelpText)},
    {&W::lbHelp,            HelpPanel, {41, 7, 128, 22},      AnchorLeftTop,     HelpTitleLook()},
    {&W::linkShowHideHelp,  HelpPanel, {7, 113, 34, 15},      LeftBottom,        LinkLook()},
    {&W::btClose,           Window,    {606, 485, 146, 33},   RightBottom,
     ButtonLook(L"CLOSE_PICTURE", L"Close", false)},
    {&W::edFindTool,        Window,    {5, 490, 262, 23},     LeftBottom,
     TextLook(L"Segoe UI", -12, WindowText, L"")},
};
// clang-format on

// A designed control's picture at dpi: a backdrop is stretched when drawn, the others drawn
// at their designed size.
controls::Image LookPicture(const Look& look, int dpi) {
    return PictureResource(look.Picture, dpi, look.Backdrop ? Sizing::Stretch : Sizing::Exact);
}

void ApplyLook(controls::Shape& shape, const Look& look, int) {
    shape.SetColors(look.Pen, look.Fill);
}

void ApplyLook(controls::Picture& picture, const Look& look, int dpi) {
    picture.SetFit(look.Fit);
    picture.SetAutoSize(look.AutoSize);
    picture.SetBackground(look.Backdrop);
    if (look.Picture) picture.SetImage(LookPicture(look, dpi));
}

void ApplyLook(controls::Label& label, const Look& look, int) {
    label.SetFont(FontOf(look));
    if (look.AutoSize) label.SetAutoSize(true);
    if (look.WordWrap) label.SetWordWrap(true);
    label.SetText(look.Text);
}

void ApplyLook(controls::WebLabel& link, const Look& look, int) {
    link.SetFont(FontOf(look));
    link.SetHotColor(look.HotColor);
    link.SetText(look.Text);
}

void ApplyLook(controls::HtmlLabel& label, const Look& look, int) {
    label.SetFont(FontOf(look));
    label.SetText(look.Text);
}

void ApplyLook(controls::GlowButton& button, const Look& look, int dpi) {
    button.SetFont(FontOf(look));
    button.SetPicture(LookPicture(look, dpi));
    button.SetText(look.Text);
    if (look.Hidden) {
        button.SetEnabled(false);
        button.SetVisible(false);
    }
}

void ApplyLook(controls::CheckBox& box, const Look& look, int) {
    box.SetFont(FontOf(look));
    box.SetText(look.Text);
    box.SetChecked(look.Checked);
}

void ApplyLook(controls::EditBox& box, const Look& look, int) {
    box.SetFont(FontOf(look));
}

void ApplyLook(controls::GroupBox& box, const Look& look, int) {
    box.SetBackgroundColor(look.Background);
}

}  // namespace

void TfmWinUtilities::MoveOwn(const RECT* place, int width, int height) {
    // The size the design has at a scale, or the one Windows suggests for it, is taken as it is:
    // the smallest size is for the user's dragging, and its scaled frame need not be Windows'.
    const bool was = std::exchange(ownMove_, true);
    SetWindowPos(Handle(), nullptr, place ? place->left : 0, place ? place->top : 0, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (place ? 0 : SWP_NOMOVE));
    ownMove_ = was;
}

RECT TfmWinUtilities::OuterRect(int dpi) const {
    const RECT client = {0, 0, controls::Scaled(DesignClientWidth, dpi),
                         controls::Scaled(DesignClientHeight, dpi)};
    return controls::OuterRectForDpi(client, Style, ExStyle, dpi);
}

void TfmWinUtilities::SetIcons() {
    // The class icon is the system's size at the system's scale; a window on another monitor
    // needs the sizes of its own.
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const int dpi = Dpi();
    auto load = [&](int width, int height) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             controls::SystemMetricForDpi(width, dpi),
                                             controls::SystemMetricForDpi(height, dpi), 0));
    };
    HICON big = load(SM_CXICON, SM_CYICON), small = load(SM_CXSMICON, SM_CYSMICON);
    // The window holds a new one once it is set; only then may the old one go.
    if (big) {
        SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        bigIcon_.Reset(big);
    }
    if (small) {
        SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
        smallIcon_.Reset(small);
    }
}

void TfmWinUtilities::MakeIconLists() {
    // The icons are square: a strip that could not be brought to the scale keeps its own size.
    auto list = [this](const wchar_t* name) {
        // Above 100 % each icon is drawn when it is first shown.
        if (Dpi() > controls::DesignDpi) {
            controls::Drawing drawing = DrawingResource(name);
            const int side = controls::Scaled(32, Dpi());
            controls::ImageList icons(std::move(drawing), side, side);
            if (icons.Count() > 0) return icons;
        }
        controls::Image strip = PictureResource(name, Dpi(), Sizing::Strip);
        const int icon = strip.Empty() ? controls::Scaled(32, Dpi()) : strip.Height();
        return controls::ImageList(std::move(strip), icon, icon);
    };
    imgsProgsIcons = list(L"UTILITY_ICONS");
    imgsCategoryIcons = list(L"CATEGORY_ICONS");
}

void TfmWinUtilities::CreateControls() {
    MakeIconLists();

    for (const DesignedControl& designed : DesignedControls) {
        std::visit(
            [&](auto member) {
                using Control =
                    std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                controls::ControlHost& host =
                    designed.InHelpPanel ? static_cast<controls::ControlHost&>(*agbHelp) : *this;
                Control* control = nullptr;
                if constexpr (std::is_same_v<Control, controls::Grid>) {
                    const bool utilities = designed.Style.UtilityList;
                    control = &host.Add<Control>(controls::ScaledBounds(designed.Place, Dpi()),
                                                 designed.Anchors, ListSettings(utilities));
                    control->SetImages(utilities ? &imgsProgsIcons : &imgsCategoryIcons);
                } else {
                    control = &host.Add<Control>(controls::ScaledBounds(designed.Place, Dpi()),
                                                 designed.Anchors);
                    ApplyLook(*control, designed.Style, Dpi());
                }
                this->*member = control;
            },
            designed.Control);
    }

    GridCategories->OnClick = [this] { GridCategoriesClick(); };
    GridCategories->OnKeyPress = [this](wchar_t& key) { GridCategoriesKeyPress(key); };
    GridAppList->OnSelectCell = [this](int c, int r, bool& can) {
        GridAppListSelectCell(c, r, can);
    };
    GridAppList->OnDoubleClick = [this] { GridAppListDblClick(); };
    GridAppList->OnKeyPress = [this](wchar_t& key) { GridAppListKeyPress(key); };
    GridAppList->OnResize = [this] { GridAppListResize(); };
    // Sized before the first fill: laid out at the design's narrow column, every word of every
    // tip would take a line of its own, to be measured, kept and thrown away at the first paint.
    SetToolColumns();
    btWinProgsRun->OnClick = [this] { btWinProgsRunClick(); };
    cbShowTips->OnClick = [this] { cbShowTipsClick(); };
    btClose->OnClick = [this] { btCloseClick(); };
    linkShowHideHelp->OnClick = [this] { linkShowHideHelpClick(); };
    edFindTool->OnChange = [this] { FindChanged(); };
    edFindTool->OnKey = [this](WPARAM key) { return FindKey(key); };

    // Until start-up reads the language file (and when it cannot), readers hear English.
    SetAccessibleTexts(settings::IniText());
    imgOrvalde->SetAccessibleName(L"Orvalde");
    agbHelp->SetAccessibleName(lbHelp->Text());

    // A window the system made smaller than the design (a screen too small for the scale):
    // every control is placed as the design places it for the window's real size.
    const controls::Extent client = ClientExtent();
    const controls::Extent designed = DesignExtent(Dpi());
    if (client.Width != designed.Width || client.Height != designed.Height) PlaceDesigned();

    SetTabOrder();
}

controls::Extent TfmWinUtilities::DesignExtent(int dpi) {
    return controls::ScaledExtent({DesignClientWidth, DesignClientHeight}, dpi);
}

void TfmWinUtilities::PlaceDesigned() {
    const int dpi = Dpi();
    const controls::Extent window = DesignExtent(dpi);
    controls::Extent panel;
    for (const DesignedControl& designed : DesignedControls)
        if (std::holds_alternative<MemberOf<controls::GroupBox>>(designed.Control)) {
            const Bounds b = controls::ScaledBounds(designed.Place, dpi);
            panel = {b.Width, b.Height};
        }
    for (const DesignedControl& designed : DesignedControls)
        std::visit(
            [&](auto member) {
                (this->*member)->Redesign(controls::ScaledBounds(designed.Place, dpi),
                                          designed.Anchors,
                                          designed.InHelpPanel ? panel : window);
            },
            designed.Control);
}

void TfmWinUtilities::ApplyPictures() {
    MakeIconLists();
    GridAppList->SetImages(&imgsProgsIcons);
    GridCategories->SetImages(&imgsCategoryIcons);
    for (const DesignedControl& designed : DesignedControls) {
        if (!designed.Style.Picture) continue;
        std::visit(
            [&](auto member) {
                using Control =
                    std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                if constexpr (std::is_same_v<Control, controls::Picture>)
                    (this->*member)->SetImage(LookPicture(designed.Style, Dpi()));
                else if constexpr (std::is_same_v<Control, controls::GlowButton>)
                    (this->*member)->SetPicture(LookPicture(designed.Style, Dpi()));
            },
            designed.Control);
    }
    // A logo that would not load at start-up has been reported; its absence is all there is to
    // show now.
    try {
        if (logoLibrary_) LoadLogo();
    } catch (...) {
    }
}

void TfmWinUtilities::ChangeScale(int dpi, const RECT& suggested) {
    dpi = controls::UsableDpi(dpi);
    if (!imgInfo) {  // before the controls exist there is only the window to move
        SetDpi(dpi);
        MoveOwn(&suggested, suggested.right - suggested.left, suggested.bottom - suggested.top);
        return;
    }
    if (dpi == Dpi()) {
        // No new scale: a move like any other, within the smallest size.
        SetWindowPos(Handle(), nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const bool helpShown = imgInfo->Visible();
    // Each list keeps the row at its top, and how far into it it is scrolled: rows do not grow by
    // exactly the scale (fonts come in whole pixels), so an offset alone would drift.
    struct ScrollAnchor {
        controls::Grid* List;
        int Row, Into;
    };
    ScrollAnchor anchors[] = {{GridAppList, 0, 0}, {GridCategories, 0, 0}};
    for (ScrollAnchor& a : anchors) {
        a.Row = a.List->TopRow();
        a.Into = -a.List->RowRect(a.Row).top;
    }
    const int oldDpi = Dpi();
    // One repaint when all is done, whatever ends it: the window neither shows the old scale's
    // layout in the new size nor a half-made new one.
    class RedrawOnce {
    public:
        explicit RedrawOnce(HWND window) : window_(window) {
            SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
        }
        ~RedrawOnce() {
            SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
            RedrawWindow(window_, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        RedrawOnce(const RedrawOnce&) = delete;
        RedrawOnce& operator=(const RedrawOnce&) = delete;

    private:
        HWND window_;
    } redraw(Handle());
    SetDpi(dpi);  // fonts, paddings, row heights and scroll positions
    SetIcons();
    MoveOwn(&suggested, suggested.right - suggested.left, suggested.bottom - suggested.top);
    PlaceDesigned();
    ApplyPictures();
    if (!helpShown) PlaceHelp(false);
    SetCategoryColumns();
    GridAppListResize();
    for (const ScrollAnchor& a : anchors)
        a.List->ScrollToOffset(a.List->RowRect(a.Row).top + a.List->ScrollPos() +
                               controls::Rescaled(a.Into, oldDpi, dpi));
}

void TfmWinUtilities::SetTabOrder() {
    // The dialog manager tabs through child windows in their z-order.
    const HWND order[] = {GridCategories->Handle(), GridAppList->Handle(), edFindTool->Handle(),
                          btWinProgsRun->Handle(),  cbShowTips->Handle(),  agbHelp->Handle(),
                          btClose->Handle()};
    HWND after = HWND_TOP;
    for (HWND child : order) {
        SetWindowPos(child, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = child;
    }
}

void TfmWinUtilities::Show(int showCommand) {
    ShowWindow(Handle(), showCommand);
    // Activation has put the focus on the first control in the tab order, the category list;
    // a window shown without activation gets it here.
    if (!GetFocus() || !IsChild(Handle(), GetFocus())) SetFocus(GridCategories->Handle());
    UpdateWindow(Handle());
}

void TfmWinUtilities::SetAccessibleTexts(const settings::IniText& texts) {
    // Where the language file has no text, a reader still hears one.
    auto text = [&texts](const wchar_t* key, const wchar_t* english) {
        const std::wstring found = texts.Read(L"Accessibility", key);
        return found.empty() ? std::wstring(english) : found;
    };
    GridCategories->SetAccessibleName(text(L"Categories", L"Categories"));
    GridCategories->SetRowActionName(text(L"Open", L"Open"));
    GridAppList->SetAccessibleName(text(L"Tools", L"Tools"));
    GridAppList->SetRowActionName(text(L"Run", L"Run"));
    btWinProgsRun->SetActionName(text(L"Press", L"Press"));
    btClose->SetActionName(text(L"Press", L"Press"));
    linkShowHideHelp->SetActionName(text(L"Jump", L"Jump"));
}

void TfmWinUtilities::CenterOnDesktop() {
    // The work area of the primary display, so that the task bar never covers the window.
    RECT area;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        SetRect(&area, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    RECT window;
    GetWindowRect(Handle(), &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    const int x = area.left + ((area.right - area.left) - width) / 2;
    const int y = area.top + ((area.bottom - area.top) - height) / 2;
    SetWindowPos(Handle(), nullptr, x > area.left ? x : area.left, y > area.top ? y : area.top, 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TfmWinUtilities::FormCreate() {
    // Steps outside the three guarded scopes: a failure is reported and ends the start-up,
    // and the window still opens.
    try {
        // A missing picture must not disable the program: reported, then start-up goes on.
        controls::Guarded(Handle(), [this] { LoadLogo(); });
        albLogoText->SetFont(Font(TitleFace(suite::WindowsGeneration()).c_str(), -17, 0x00AE662B));

        Reg = std::make_unique<settings::RegistryKey>(SuiteKey);
        try {
            Lang = std::make_unique<settings::LanguageFile>(settings::ProgramLanguagePath(*Reg));
        } catch (...) {
            MessageBoxW(nullptr, LanguageErrorText, L"Orvalde", MB_OK);
            return false;
        }
        isShowDetailedTips = true;

        // A damaged language file or a stored category of the wrong type must not keep the
        // window from opening: what was set stays, the rest is left as designed, unreported.
        try {
            SetTextsAndCategories();
        } catch (...) {
        }
        try {
            SelectStoredCategory();
        } catch (...) {
        }
        GridCategoriesClick();
        RestoreHelpPanel();
    } catch (...) {
        controls::ReportError(Handle(), controls::CurrentExceptionText());
    }
    return true;
}

void TfmWinUtilities::LoadLogo() {
    const std::wstring path = settings::ModuleFolder(nullptr) + L"Pellatine.dll";
    const std::wstring library = L"The logo library " + path;
    if (!logoLibrary_) {
        // Pictures only: opened as data by its full path, so no code in it can ever run.
        logoLibrary_.Reset(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        if (!logoLibrary_) throw AppError(LogoLoadFailure(path, GetLastError()));
    }
    // The file as it is now: what was mapped is at most this long.
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    const unsigned long long fileSize =
        GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)
            ? (1ull * attributes.nFileSizeHigh << 32) | attributes.nFileSizeLow
            : controls::UnknownFileSize;
    const unsigned long long declared = controls::DeclaredFileSize(logoLibrary_.Get());
    if (declared > fileSize)
        throw AppError(library + L" is damaged: the file is cut short (" +
                       DecimalText(fileSize) + L" of " + DecimalText(declared) +
                       L" bytes).");
    const std::wstring name = LogoResourceName(suite::WindowsGeneration());
    // The mark drawn for the scale, next to the design's in the library; a library without it
    // (or with it damaged) gives the design's, scaled.
    const int percent = VariantFor(Dpi());
    if (percent != 100 && !name.empty()) {
        const controls::ResourceBytes variant =
            controls::FindResourceBytes(logoLibrary_.Get(), VariantName(name, percent).c_str(),
                                        MAKEINTRESOURCEW(10), fileSize);
        if (variant.State == controls::ResourceState::Found) {
            controls::Image logo = PictureFor(
                controls::Image::FromEncoded(variant.Data, variant.Size), percent, Dpi(),
                Sizing::Exact);
            if (!logo.Empty()) {
                imgOrvalde->SetImage(std::move(logo));
                return;
            }
        }
    }
    const controls::ResourceBytes bytes =
        name.empty() ? controls::ResourceBytes{}
                     : controls::FindResourceBytes(logoLibrary_.Get(), name.c_str(),
                                                   MAKEINTRESOURCEW(10), fileSize);
    switch (bytes.State) {
        case controls::ResourceState::Found:
            break;
        case controls::ResourceState::Missing:
            throw AppError(L"The logo library has no picture \"" + name +
                           L"\" for this version of Windows.");
        case controls::ResourceState::TableUnreadable:
            throw AppError(library +
                           L" is damaged: its table of pictures points outside the file.");
        case controls::ResourceState::DataOutside:
            throw AppError(library + L" is damaged: the picture \"" + name +
                           L"\" lies outside the file.");
    }
    controls::Image logo = controls::Image::FromEncoded(bytes.Data, bytes.Size);
    if (logo.Empty()) throw AppError(L"The logo \"" + name + L"\" is not a valid PNG picture.");
    imgOrvalde->SetImage(PictureFor(std::move(logo), 100, Dpi(), Sizing::Exact));
}

void TfmWinUtilities::SetTextsAndCategories() {
    // The title through the profile reader itself, as a second copy reads it to find this
    // window; every other text from one read of the file.
    const std::wstring title = Lang->Read(L"Windows Utils", L"Windows Utils");
    const settings::IniText texts = Lang->Snapshot();
    SetWindowTextW(Handle(), MainCaption(suite::EditionName(), title).c_str());
    albLogoText->SetText(Lang->Read(L"Windows Utils", L"Windows Utils"));
    btWinProgsRun->SetText(texts.Read(L"Windows Utils", L"btWinProgsRun"));
    cbShowTips->SetText(texts.Read(L"Windows Utils", L"cbShowTips"));
    for (int i = 0; i < catalogue::CategoryCount; ++i) {
        const int row = GridCategories->RowCount() - 1;
        GridCategories->SetCellText(2, row,
                                    CategoryCellText(texts.Read(L"Windows Utils", CategoryKey(i))));
        GridCategories->SetCellPicture(1, row, i, controls::CellHAlign::Left,
                                       controls::CellVAlign::Top);
        GridCategories->AddRow();
    }
    lbInfoDescription->SetText(texts.Read(L"Windows Utils", L"lbInfoDescription"));
    btClose->SetText(texts.Read(L"Other", L"Close"));
    SetAccessibleTexts(texts);
    linkShowHideHelp->SetText(texts.Read(L"WhatYouShouldKnow", L"Hide"));
    lbHelp->SetText(texts.Read(L"Main Buttons", L"Help"));
    agbHelp->SetAccessibleName(lbHelp->Text());
    GridCategories->SetRowCount(GridCategories->RowCount() - 1);
    SetCategoryColumns();
    // The tools' texts from the same reading: the first refill, a moment later, finds the file
    // unchanged and need not read them again.
    ReadToolTexts(texts);
}

// Both lists: a margin, the icons, then the text in what is left (textWidth).
void TfmWinUtilities::SetListColumns(controls::Grid& list, int textWidth) {
    list.SetColumnWidth(0, Pixels(10));
    list.SetColumnWidth(1, Pixels(37));
    list.SetColumnWidth(2, textWidth);
}

void TfmWinUtilities::SetCategoryColumns() {
    SetListColumns(*GridCategories,
                   CategoryNameColumnWidth(GridCategories->GetBounds().Width, Dpi()));
}

void TfmWinUtilities::SelectStoredCategory() {
    if (!Reg->ValueExists(L"Win7Utils_Index")) return;
    const int stored = Reg->ReadInteger(L"Win7Utils_Index");
    // A value the program never writes selects nothing: row 0 stays current.
    if (stored < 0 || stored >= catalogue::CategoryCount) return;
    GridCategories->SelectRows(stored, 1);
}

void TfmWinUtilities::RestoreHelpPanel() {
    settings::RegistryKey key(ModuleKey);
    if (key.ValueExists(L"isHelpHidden") && key.ReadBool(L"isHelpHidden")) ShowHideHelp(false);
}

void TfmWinUtilities::GridCategoriesClick() {
    const int r = GridCategories->CurrentRow();
    if (r >= catalogue::ControlPanelCategory) {
        // The list stays as it was, results of a find included.
        if (finding_) GridCategories->ClearSelection();
        SendOrReport(catalogue::ControlPanelRequest(Handle()),
                     categoryNames_.size() > 6 ? categoryNames_[6] : std::wstring());
        return;
    }
    // Choosing a category ends a find: the list shows the choice, not what was shown before.
    if (finding_) EndFind(false);
    if (!Reg || !Lang) return;
    Reg->WriteInteger(L"Win7Utils_Index", r);
    // The file as it is at this refill, read once rather than opened again for every text.
    Refill(r, Lang->Snapshot());
}

void TfmWinUtilities::Refill(int category, const settings::IniText& texts) {
    // A file unchanged since its texts were read gives the same texts, so they are kept (reading
    // them was a third of a refill's own work); a changed file is read again. The plain texts
    // are let go either way, so that memory follows what is listed.
    ReadFolders();
    if (toolTextsFrom_ != texts.Fingerprint()) ReadToolTexts(texts);
    ForgetPlainTexts();
    ExecList = catalogue::CategoryCommands(category, prefixes_, windowsFolder_);
    shownCategory_ = category;
    const int first = catalogue::FirstCatalogueNumber(category);
    std::vector<int> numbers;
    for (int i = 0; i < static_cast<int>(ExecList.size()); ++i) numbers.push_back(first + i);
    ShowTools(numbers, false);
}

void TfmWinUtilities::ReadFolders() {
    wow64_ = suite::IsWow64();
    windowsFolder_ = catalogue::WindowsFolder();
    prefixes_ = catalogue::ComputePrefixes(wow64_, windowsFolder_, catalogue::ProgramFilesFolder());
    if (toolStates_.size() != catalogue::UtilityCount + 1)
        toolStates_.assign(catalogue::UtilityCount + 1, std::nullopt);
}

void TfmWinUtilities::ReadToolTexts(const settings::IniText& texts) {
    toolNames_.assign(catalogue::UtilityCount + 1, std::wstring());
    toolTips_.assign(catalogue::UtilityCount + 1, std::wstring());
    categoryNames_.assign(catalogue::CategoryCount, std::wstring());
    for (int i = 0; i < catalogue::CategoryCount; ++i)
        categoryNames_[i] = texts.Read(L"Windows Utils", CategoryKey(i));
    toolKeywords_.assign(catalogue::UtilityCount + 1, std::wstring());
    toolInstead_.assign(catalogue::UtilityCount + 1, std::wstring());
    toolNames_[0] = categoryNames_[catalogue::ControlPanelCategory];
    for (int n = 1; n <= catalogue::UtilityCount; ++n) {
        const std::wstring key = catalogue::LanguageKey(n);
        toolNames_[n] = texts.Read(L"Windows Utils", key);
        toolTips_[n] = texts.Read(L"Windows Utils Tips", key);
        toolKeywords_[n] = texts.Read(L"Windows Utils Keywords", key);
        toolInstead_[n] = texts.Read(L"Windows Utils Instead", key);
    }
    findIndexStale_ = true;
    auto text = [&texts](const wchar_t* key, const wchar_t* english) {
        const std::wstring found = texts.Read(L"Find", key);
        return found.empty() ? std::wstring(english) : found;
    };
    using Reason = catalogue::MissingReason;
    missingTexts_[int(Reason::NotFound)] = text(L"NotFound", L"Not found on this computer");
    missingTexts_[int(Reason::Edition)] = text(L"Edition", L"Not part of this edition of Windows");
    missingTexts_[int(Reason::Removed)] = text(L"Removed", L"Removed in this version of Windows");
    missingTexts_[int(Reason::NotInVersion)] =
        text(L"NotInVersion", L"Not in this version of Windows");
    notStartedText_ = text(L"NotStarted", L"%1 could not be started: %2");
    if (edFindTool) edFindTool->SetCueText(text(L"Cue", L"Find a tool (Ctrl+F)"));
    toolTextsFrom_ = texts.Fingerprint();
}

void TfmWinUtilities::ForgetPlainTexts() {
    // Emptied, not assigned: an assigned empty text would keep its buffer, and every tool ever
    // listed would go on holding its plain texts.
    plainNames_.clear();
    plainNames_.resize(toolNames_.size());
    plainTips_.clear();
    plainTips_.resize(toolNames_.size());
    plainMade_.assign(toolNames_.size(), false);
}

void TfmWinUtilities::ShowTools(const std::vector<int>& numbers, bool results) {
    // Bracketed from the start: emptying the list first would hide its scroll bar and the
    // refill show it again, two frame changes each time.
    UpdateBracket bracket(*GridAppList);
    GridAppList->Clear();
    GridAppList->SetRowCount(1);
    listed_ = numbers;
    if (results) {
        // Each result keeps its own command, as its category composes it.
        ExecList.clear();
        for (int number : numbers)
            ExecList.push_back(number == 0
                                   ? std::wstring(L"control.exe")
                                   : catalogue::ComposeCommand(catalogue::Utilities()[number - 1],
                                                               prefixes_, windowsFolder_));
    }
    const auto textOf = [](const std::vector<std::wstring>& texts, int number) {
        return number >= 0 && number < static_cast<int>(texts.size()) ? texts[number]
                                                                      : std::wstring();
    };
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
        const int number = numbers[i];
        ToolCell cell;
        cell.Name = textOf(toolNames_, number);
        cell.Tip = textOf(toolTips_, number);
        cell.ShowTip = isShowDetailedTips;
        if (results && number > 0)
            cell.Category =
                textOf(categoryNames_, catalogue::Utilities()[number - 1].CategoryIndex);
        cell.Missing = ReasonText(number);
        cell.Instead = InsteadText(number);
        GridAppList->AddRow();
        GridAppList->SetCellText(2, i, ToolCellText(cell));
        if (number > 0)
            GridAppList->SetCellPicture(1, i, catalogue::IconIndex(number),
                                        controls::CellHAlign::Center, controls::CellVAlign::Top);
        // A reader hears the tip whether or not the list shows it, and why a tool is missing.
        MakePlain(number);
        const bool known = number >= 0 && number < static_cast<int>(plainMade_.size());
        std::wstring description = known ? plainTips_[number] : std::wstring();
        // Read before the tip: the category of a result, why the tool is missing, what opens.
        for (const std::wstring* before : {&cell.Instead, &cell.Missing, &cell.Category})
            if (!before->empty()) description = markup::PlainText(*before) + L". " + description;
        GridAppList->SetRowText(i, known ? plainNames_[number] : std::wstring(), description);
    }
    GridAppList->SetRowCount(GridAppList->RowCount() - 1);
    GridAppList->AutoSizeRows(0);
    const bool unknown = std::any_of(listed_.begin(), listed_.end(), [this](int n) {
        return n > 0 && n < static_cast<int>(toolStates_.size()) && !toolStates_[n];
    });
    if (unknown) ScheduleCheck(false);
}

void TfmWinUtilities::MakePlain(int number) {
    if (number < 0 || number >= static_cast<int>(plainMade_.size()) || plainMade_[number]) return;
    plainNames_[number] = markup::PlainText(toolNames_[number]);
    plainTips_[number] = markup::PlainText(toolTips_[number]);
    plainMade_[number] = true;
}

catalogue::ToolState TfmWinUtilities::ToolStateOf(int number) const {
    if (number < 1 || number >= static_cast<int>(toolStates_.size()) || !toolStates_[number])
        return catalogue::ToolState{};
    return *toolStates_[number];
}

void TfmWinUtilities::ScheduleCheck(bool again) {
    checkAgain_ = checkAgain_ || again;
    if (Handle()) SetTimer(Handle(), CheckToolsTimer, USER_TIMER_MINIMUM, nullptr);
}

void TfmWinUtilities::CheckListedTools(bool again) {
    bool changed = false;
    for (int number : listed_) {
        if (number < 1 || number >= static_cast<int>(toolStates_.size())) continue;
        if (!again && toolStates_[number]) continue;
        const catalogue::ToolState shown = ToolStateOf(number);  // as the list shows it
        LookForTool(number);
        changed = ToolStateOf(number) != shown || changed;
    }
    if (!changed) return;
    // Filled again as it is, where it is.
    const int current = GridAppList->CurrentRow();
    const int scroll = GridAppList->ScrollPos();
    const std::vector<int> numbers = listed_;
    ShowTools(numbers, finding_);
    GridAppList->SelectRows(current, 1);
    GridAppList->ScrollToOffset(scroll);
}

namespace {

// Whether the file is there. Only a file known to be absent counts as missing: one we may not
// look at is taken as there.
bool FileIsThere(const std::wstring& file) {
    if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND &&
           error != ERROR_INVALID_NAME && error != ERROR_BAD_PATHNAME;
}

}  // namespace

bool TfmWinUtilities::LookForTool(int number) {
    if (number < 1 || number >= static_cast<int>(toolStates_.size())) return true;
    if (!windows_) {
        windows_ = catalogue::RunningWindows();
        aliasFolder_ = catalogue::AppAliasFolder();
    }
    const catalogue::UtilityEntry& entry = catalogue::Utilities()[number - 1];
    const std::wstring command = catalogue::ComposeCommand(entry, prefixes_, windowsFolder_);
    catalogue::FoundFiles found;
    for (const std::wstring& file :
         catalogue::CandidateFiles(entry, command, wow64_, windowsFolder_)) {
        found.Own = FileIsThere(file);
        if (found.Own) break;
    }
    // A Store app's alias answers a query for its attributes like a file (it is a reparse
    // point of no length).
    if (!found.Own) {
        const std::wstring alias = catalogue::AliasFile(entry, aliasFolder_);
        found.Alias = !alias.empty() && GetFileAttributesW(alias.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    toolStates_[number] = catalogue::DecideTool(entry, *windows_, found);
    return toolStates_[number]->How != catalogue::Route::None;
}

std::wstring TfmWinUtilities::ReasonText(int number) const {
    const catalogue::ToolState state = ToolStateOf(number);
    if (!state.ShowReason) return std::wstring();
    return missingTexts_[static_cast<int>(state.Reason)];
}

std::wstring TfmWinUtilities::InsteadText(int number) const {
    if (ToolStateOf(number).How != catalogue::Route::Successor) return std::wstring();
    return number < static_cast<int>(toolInstead_.size()) ? toolInstead_[number] : std::wstring();
}

bool TfmWinUtilities::TranslateShortcut(const MSG& message) {
    if (message.message != WM_KEYDOWN || !edFindTool || !edFindTool->Handle()) return false;
    if (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)) return false;
    const bool find =
        message.wParam == VK_F3 ||
        (message.wParam == 'F' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0);
    if (!find) return false;
    SetFocus(edFindTool->Handle());
    edFindTool->SelectAll();
    return true;
}

void TfmWinUtilities::FindChanged() {
    if (settingFindText_ || !Lang) return;
    const std::wstring query = edFindTool->Text();
    if (query.find_first_not_of(L' ') == std::wstring::npos) {
        if (finding_) EndFind(true);
        return;
    }
    if (findIndexStale_) {
        findIndex_.Clear();
        for (int n = 0; n < static_cast<int>(toolNames_.size()); ++n) {
            MakePlain(n);
            // What opens instead finds the tool too.
            findIndex_.Add(n, plainNames_[n], plainTips_[n],
                           toolKeywords_[n] + L" " + markup::PlainText(toolInstead_[n]));
        }
        findIndexStale_ = false;
    }
    if (!finding_) {
        saved_.CategoryRow = GridCategories->CurrentRow();
        saved_.ToolRow = GridAppList->CurrentRow();
        saved_.Scroll = GridAppList->ScrollPos();
        saved_.RunShown = btWinProgsRun->Visible();
        finding_ = true;
        GridCategories->ClearSelection();
    }
    ShowTools(findIndex_.Find(query), true);
    GridAppList->SelectRows(0, 1);
}

bool TfmWinUtilities::FindKey(WPARAM key) {
    switch (key) {
        case VK_ESCAPE:
            if (!finding_ && edFindTool->Text().empty()) return false;
            EndFind(true);
            return true;
        case VK_RETURN:
            // The first result, or the one the list shows as current.
            if (!finding_ || listed_.empty()) return true;
            btWinProgsRunClick();
            return true;
        case VK_DOWN:
            if (!finding_ || listed_.empty()) return false;
            SetFocus(GridAppList->Handle());
            return true;
    }
    return false;
}

void TfmWinUtilities::EndFind(bool restoreView) {
    finding_ = false;
    settingFindText_ = true;
    edFindTool->SetText(L"");
    settingFindText_ = false;
    if (!restoreView || !Lang) return;
    GridCategories->SelectRows(saved_.CategoryRow, 1);
    Refill(shownCategory_, Lang->Snapshot());
    GridAppList->SelectRows(saved_.ToolRow, 1);
    GridAppList->ScrollToOffset(saved_.Scroll);
    btWinProgsRun->SetEnabled(saved_.RunShown);
    btWinProgsRun->SetVisible(saved_.RunShown);
}

void TfmWinUtilities::SendOrReport(const catalogue::ShellRequest& request,
                                   const std::wstring& name) {
    const int result = shell_.Send(request);
    if (result > 32) return;
    controls::ReportError(Handle(), FillIn(notStartedText_, markup::PlainText(name),
                                           catalogue::ShellErrorText(result)));
}

void TfmWinUtilities::GridCategoriesKeyPress(wchar_t& key) {
    if (key == 13 && GridCategories->OnClick) GridCategories->OnClick();
}

void TfmWinUtilities::GridAppListSelectCell(int, int, bool& canSelect) {
    btWinProgsRun->SetEnabled(true);
    btWinProgsRun->SetVisible(true);
    canSelect = true;
}

void TfmWinUtilities::GridAppListDblClick() {
    btWinProgsRun->Click();
}

void TfmWinUtilities::GridAppListKeyPress(wchar_t& key) {
    if (key == 13 && GridAppList->OnDoubleClick) GridAppList->OnDoubleClick();
}

void TfmWinUtilities::GridAppListResize() {
    UpdateBracket bracket(*GridAppList);
    SetToolColumns();
    GridAppList->AutoSizeRows(0);
}

void TfmWinUtilities::SetToolColumns() {
    SetListColumns(*GridAppList, UtilityTextColumnWidth(GridAppList->GetBounds().Width, Dpi()));
}

void TfmWinUtilities::btWinProgsRunClick() {
    const int row = GridAppList->CurrentRow();
    // No row, or none listed yet (the start went straight to the Control Panel row).
    if (row < 0 || row >= static_cast<int>(listed_.size())) return;
    const int number = listed_[row];
    const std::wstring name =
        number >= 0 && number < static_cast<int>(toolNames_.size()) ? toolNames_[number] : L"";
    if (number == 0) {  // the Control Panel, found
        SendOrReport(catalogue::ControlPanelRequest(Handle()), name);
        return;
    }
    // The file may have come or gone since the list was filled: look again.
    if (!LookForTool(number)) {
        // Nothing would start: say why, rather than leave the user waiting.
        controls::ReportError(Handle(),
                              markup::PlainText(name) + L"\n\n" + ReasonText(number) + L".");
        return;
    }
    // Each row starts as its tool's entry says, wherever it is listed: a result exactly as from
    // its own category. The prefixes are those the list was filled with; WOW64 and the Windows
    // folder are asked now.
    const catalogue::UtilityEntry& entry = catalogue::Utilities()[number - 1];
    catalogue::ToolContext tool;
    tool.Owner = Handle();
    tool.Folders = prefixes_;
    tool.WindowsFolder = catalogue::WindowsFolder();
    tool.IsWow64 = suite::IsWow64();
    tool.AliasFolder = aliasFolder_;
    try {
        if (auto request = catalogue::ToolRequest(entry, ToolStateOf(number).How, tool))
            SendOrReport(*request, name);
    } catch (...) {
        // A launch through the hidden shell reports its failure; a plain or console launch
        // drops it, as the suite's other modules do.
        if (entry.Rule == catalogue::LaunchRule::HiddenShell) throw;
    }
}

void TfmWinUtilities::cbShowTipsClick() {
    isShowDetailedTips = cbShowTips->Checked();
    if (finding_) {
        ShowTools(listed_, true);
        return;
    }
    if (GridCategories->OnClick) GridCategories->OnClick();
}

void TfmWinUtilities::btCloseClick() {
    SendMessageW(Handle(), WM_CLOSE, 0, 0);
}

void TfmWinUtilities::linkShowHideHelpClick() {
    ShowHideHelp(!imgInfo->Visible());
}

void TfmWinUtilities::SetListGeometry(int top, int height) {
    Bounds list = GridAppList->GetBounds();
    list.Top = top;
    list.Height = height;
    GridAppList->SetBounds(list);
}

void TfmWinUtilities::ShowHideHelp(bool isShow) {
    settings::RegistryKey key(ModuleKey);
    if (!isShow) {
        linkShowHideHelp->SetText(Lang ? Lang->Read(L"Main Buttons", L"Help") : std::wstring());
        key.WriteBool(L"isHelpHidden", true);
    } else {
        linkShowHideHelp->SetText(Lang ? Lang->Read(L"WhatYouShouldKnow", L"Hide")
                                       : std::wstring());
        key.WriteBool(L"isHelpHidden", false);
    }
    PlaceHelp(isShow);
}

void TfmWinUtilities::PlaceHelp(bool isShow) {
    const int linkHeight = linkShowHideHelp->GetBounds().Height;
    Bounds panel = agbHelp->GetBounds();
    const Bounds list = GridAppList->GetBounds();
    const HelpGeometry now{panel.Top, panel.Height, list.Top, list.Height};
    imgInfo->SetVisible(isShow);
    lbHelp->SetVisible(isShow);
    lbInfoDescription->SetVisible(isShow);
    const HelpGeometry next =
        isShow ? ShowHelp(now, imgInfo->GetBounds().Height, lbInfoDescription->GetBounds().Height,
                          linkHeight, Dpi())
               : HideHelp(now, linkHeight, Dpi());
    panel.Height = next.PanelHeight;
    agbHelp->SetBounds(panel);
    // Top and height in one move: the list is resized (and its rows laid out) once.
    SetListGeometry(next.ListTop, next.ListHeight);
}

LRESULT TfmWinUtilities::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETMINMAXINFO: {
            if (ownMove_) break;
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = Pixels(MinOuterWidth);
            info->ptMinTrackSize.y = Pixels(MinOuterHeight);
            return 0;
        }
        case WM_DPICHANGED:
            // Moved to a monitor of another scale, or its scale changed: the system suggests the
            // rectangle that keeps the window's place and its size in the new scale.
            if (lParam) {
                controls::Guarded(Handle(), [&] {
                    ChangeScale(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                });
                return 0;
            }
            break;
        case WM_DESTROY:
            if (endsProgram_) PostQuitMessage(0);
            break;
        case WM_TIMER:
            if (wParam != CheckToolsTimer) break;
            KillTimer(Handle(), CheckToolsTimer);
            CheckListedTools(std::exchange(checkAgain_, false));
            return 0;
        case WM_ACTIVATE:
            // Back from elsewhere: a tool may have been installed or removed meanwhile. What the
            // list does not show is looked at again when it is listed.
            if (LOWORD(wParam) != WA_INACTIVE && !toolStates_.empty()) {
                for (size_t n = 1; n < toolStates_.size(); ++n)
                    if (std::find(listed_.begin(), listed_.end(), static_cast<int>(n)) ==
                        listed_.end())
                        toolStates_[n].reset();
                ScheduleCheck(true);
            }
            break;
    }
    return ControlHost::HandleMessage(message, wParam, lParam);
}

}  // namespace ui
