#include "ui/main_window.h"

#include "controls/display_scale.h"
#include "ui/window_logic.h"
#include "ui/window_pictures.h"

#include <type_traits>

// The designed window: one row of the table below for each control. A control of a kind the
// table knows is added by declaring its member in main_window.h and giving it a row here; a new
// kind of control needs an ApplyLook too.

namespace ui {

using controls::AnchorAll;
using controls::AnchorBottom;
using controls::AnchorLeft;
using controls::AnchorLeftTop;
using controls::AnchorRight;
using controls::AnchorTop;
using controls::Bounds;
using controls::FontSpec;

namespace {

// The design's placeholder for the help text; start-up replaces it.
const wchar_t* const DesignHelpText =
    L"Windows comes with many useful tools that have no place in the Start menu. Choose a "
    L"category on the left, pick a tool in the list and start it with a double click, Enter or "
    L"the run button.";

FontSpec Font(const wchar_t* face, int height, COLORREF color, bool underline = false) {
    FontSpec font;
    font.Face = face;
    font.Height = height;
    font.Color = color;
    font.Underline = underline;
    return font;
}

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

constexpr int TitleHeight = -17;
constexpr COLORREF TitleColor = 0x00AE662B;

constexpr Look TitleLook() {
    Look l = TextLook(L"Segoe UI Light", TitleHeight, TitleColor, L"Devizaz 7 Eravezeri");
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

using W = TfmWinUtilities;

// One control of the design: where it goes, how it looks, and how the window makes it and keeps
// it in its member (functions made for that member by Designed below).
struct DesignedControl {
    void (*Create)(W& window, const DesignedControl& designed);
    controls::Placed& (*Made)(const W& window);
    // Gives the control its picture for the window's dpi again; null for kinds without one.
    void (*Repicture)(controls::Placed& control, const Look& look, int dpi);
    bool InHelpPanel;  // placed in the help panel's client area rather than the window's
    Bounds Place;
    unsigned Anchors;
    Look Style;
};

// The kind of control a member of the window holds.
template <typename Member>
struct MemberKind;
template <typename Control>
struct MemberKind<Control* W::*> {
    using Type = Control;
};
template <auto Member>
using KindOf = typename MemberKind<decltype(Member)>::Type;

template <typename Control>
Control& Make(W& window, const DesignedControl& designed) {
    controls::ControlHost& host =
        designed.InHelpPanel ? static_cast<controls::ControlHost&>(*window.agbHelp) : window;
    const Bounds place = controls::ScaledBounds(designed.Place, window.Dpi());
    if constexpr (std::is_same_v<Control, controls::Grid>) {
        const bool utilities = designed.Style.UtilityList;
        Control& list = host.Add<Control>(place, designed.Anchors, ListSettings(utilities));
        list.SetImages(utilities ? &window.imgsProgsIcons : &window.imgsCategoryIcons);
        return list;
    } else {
        Control& control = host.Add<Control>(place, designed.Anchors);
        ApplyLook(control, designed.Style, window.Dpi());
        return control;
    }
}

template <typename Control>
void Repicture(controls::Placed& control, const Look& look, int dpi) {
    if constexpr (std::is_same_v<Control, controls::Picture>)
        static_cast<Control&>(control).SetImage(LookPicture(look, dpi));
    else
        static_cast<Control&>(control).SetPicture(LookPicture(look, dpi));
}

template <auto Member>
void CreateInto(W& window, const DesignedControl& designed) {
    window.*Member = &Make<KindOf<Member>>(window, designed);
}

template <auto Member>
controls::Placed& MadeIn(const W& window) {
    return *(window.*Member);
}

template <auto Member>
constexpr DesignedControl Designed(bool inHelpPanel, Bounds place, unsigned anchors, Look look) {
    using Control = KindOf<Member>;
    constexpr bool pictured = std::is_same_v<Control, controls::Picture> ||
                              std::is_same_v<Control, controls::GlowButton>;
    void (*repicture)(controls::Placed&, const Look&, int) = nullptr;
    if constexpr (pictured) repicture = &Repicture<Control>;
    return {&CreateInto<Member>, &MadeIn<Member>, repicture, inHelpPanel, place, anchors, look};
}

using Fit = controls::Picture::Fit;
constexpr bool Window = false, HelpPanel = true;
constexpr unsigned LeftTopBottom = AnchorLeft | AnchorTop | AnchorBottom;
constexpr unsigned LeftRightBottom = AnchorLeft | AnchorRight | AnchorBottom;
constexpr unsigned RightBottom = AnchorRight | AnchorBottom;
constexpr unsigned LeftBottom = AnchorLeft | AnchorBottom;

// The window as designed, in creation order: graphic controls are painted in this order, and
// windowed ones lie above all of them.
const DesignedControl DesignedControls[] = {
    Designed<&W::ShapeLeft>(Window, {-1, -65, 272, 588}, LeftTopBottom,
                            ShapeLook(0x00F7E3C4, 0x00FFFFFF)),
    Designed<&W::imgBackLeft>(Window, {0, -66, 270, 589}, LeftTopBottom,
                              BackdropLook(L"LEFT_BACKGROUND")),
    // The logo comes from the logo library at start-up.
    Designed<&W::imgOrvalde>(Window, {70, 14, 167, 35}, AnchorLeftTop,
                             PictureLook(nullptr, Fit::Center, true)),
    Designed<&W::ShapeCaption>(Window, {0, 60, 271, 25}, AnchorLeftTop,
                               ShapeLook(0x00F9EAD2, 0x00FDF5EE)),
    Designed<&W::imgMainLogo>(Window, {3, -1, 64, 64}, AnchorLeftTop,
                              PictureLook(L"MAIN_LOGO", Fit::TopLeft, true)),
    Designed<&W::ShapeBottom>(Window, {-106, 479, 870, 72}, LeftRightBottom,
                              ShapeLook(0x00F7E3C4, 0x00FCF3E9)),
    Designed<&W::albLogoText>(Window, {5, 60, 134, 23}, AnchorLeftTop, TitleLook()),
    Designed<&W::GridAppList>(Window, {273, 138, 487, 338}, AnchorAll, ListLook(true)),
    Designed<&W::GridCategories>(Window, {3, 91, 264, 354}, LeftTopBottom, ListLook(false)),
    Designed<&W::btWinProgsRun>(Window, {395, 485, 205, 33}, RightBottom,
                                ButtonLook(L"RUN_PICTURE", L"Запустить выбранное", true)),
    Designed<&W::cbShowTips>(Window, {5, 451, 217, 17}, LeftBottom, TipsLook()),
    Designed<&W::agbHelp>(Window, {273, 2, 487, 133}, AnchorLeftTop, PanelLook()),
    Designed<&W::shapeDescription>(HelpPanel, {2, 0, 482, 130}, AnchorAll,
                                   ShapeLook(0x00FAEFE7, 0x00FEFCFA)),
    Designed<&W::imgInfo>(HelpPanel, {6, 2, 32, 32}, AnchorLeftTop,
                          PictureLook(L"INFO_ICON", Fit::Center, true)),
    Designed<&W::lbInfoDescription>(HelpPanel, {7, 36, 472, 77}, AnchorLeftTop,
                                    TextLook(L"Segoe UI", -12, WindowText, DesignHelpText)),
    Designed<&W::lbHelp>(HelpPanel, {41, 7, 128, 22}, AnchorLeftTop, HelpTitleLook()),
    Designed<&W::linkShowHideHelp>(HelpPanel, {7, 113, 34, 15}, LeftBottom, LinkLook()),
    Designed<&W::btClose>(Window, {606, 485, 146, 33}, RightBottom,
                          ButtonLook(L"CLOSE_PICTURE", L"Close", false)),
    Designed<&W::edFindTool>(Window, {5, 490, 262, 23}, LeftBottom,
                             TextLook(L"Segoe UI", -12, WindowText, L"")),
};

}  // namespace

FontSpec TitleFont(int generation) {
    return Font(TitleFace(generation).c_str(), TitleHeight, TitleColor);
}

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

void TfmWinUtilities::CreateControls() {
    MakeIconLists();
    for (const DesignedControl& designed : DesignedControls) designed.Create(*this, designed);
    ConnectEvents();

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

void TfmWinUtilities::ConnectEvents() {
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

controls::Extent TfmWinUtilities::DesignExtent(int dpi) {
    return controls::ScaledExtent({DesignClientWidth, DesignClientHeight}, dpi);
}

void TfmWinUtilities::PlaceDesigned() {
    const int dpi = Dpi();
    const controls::Extent window = DesignExtent(dpi);
    controls::Extent panel;
    for (const DesignedControl& designed : DesignedControls)
        if (&designed.Made(*this) == agbHelp) {
            const Bounds b = controls::ScaledBounds(designed.Place, dpi);
            panel = {b.Width, b.Height};
        }
    for (const DesignedControl& designed : DesignedControls)
        designed.Made(*this).Redesign(controls::ScaledBounds(designed.Place, dpi),
                                      designed.Anchors, designed.InHelpPanel ? panel : window);
}

void TfmWinUtilities::ApplyPictures() {
    MakeIconLists();
    GridAppList->SetImages(&imgsProgsIcons);
    GridCategories->SetImages(&imgsCategoryIcons);
    for (const DesignedControl& designed : DesignedControls)
        if (designed.Style.Picture && designed.Repicture)
            designed.Repicture(designed.Made(*this), designed.Style, Dpi());
    // A logo that would not load at start-up has been reported; its absence is all there is to
    // show now.
    if (logo_.IsOpen()) {
        try {
            LoadLogo();
        } catch (const AppError&) {  // reported once, at start-up
        }
    }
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

}  // namespace ui
