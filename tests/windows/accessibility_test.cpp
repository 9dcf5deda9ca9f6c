// The window as a screen reader and a keyboard user meet it: the real oleacc on the real window,
// win events through an out-of-context hook, keys as messages.
#include "catalogue/catalogue.h"
#include "main_window_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace windowtest;

VARIANT ChildId(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// An IAccessible, released with the object.
class Acc {
public:
    explicit Acc(IAccessible* object = nullptr) : object_(object) {}
    ~Acc() {
        if (object_) object_->Release();
    }
    Acc(Acc&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    Acc(const Acc&) = delete;
    Acc& operator=(const Acc&) = delete;
    IAccessible* operator->() const { return object_; }
    IAccessible* Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    template <typename Get>
    std::wstring Text(long child, Get get) const {
        BSTR text = nullptr;
        (object_->*get)(ChildId(child), &text);
        std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
        SysFreeString(text);
        return result;
    }
    std::wstring Name(long child = 0) const { return Text(child, &IAccessible::get_accName); }
    std::wstring Description(long child = 0) const {
        return Text(child, &IAccessible::get_accDescription);
    }
    std::wstring Action(long child = 0) const {
        return Text(child, &IAccessible::get_accDefaultAction);
    }
    long Number(long child, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) const {
        VARIANT v;
        VariantInit(&v);
        (object_->*get)(ChildId(child), &v);
        return v.vt == VT_I4 ? v.lVal : -1;
    }
    long Role(long child = 0) const { return Number(child, &IAccessible::get_accRole); }
    long State(long child = 0) const { return Number(child, &IAccessible::get_accState); }
    RECT Location(long child = 0) const {
        long x = 0, y = 0, w = 0, h = 0;
        object_->accLocation(&x, &y, &w, &h, ChildId(child));
        return {x, y, x + w, y + h};
    }
    long Count() const {
        long count = -1;
        object_->get_accChildCount(&count);
        return count;
    }

private:
    IAccessible* object_;
};

Acc Client(HWND window) {
    IAccessible* object = nullptr;
    AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                               reinterpret_cast<void**>(&object));
    return Acc(object);
}

Acc FromDispatch(IDispatch* dispatch) {
    IAccessible* object = nullptr;
    if (dispatch) dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object));
    return Acc(object);
}

RECT ScreenRect(HWND window, RECT r) {
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

struct Event {
    DWORD Type;
    HWND Window;
    LONG Object, Child;
};
std::vector<Event> g_events;

void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD type, HWND window, LONG object, LONG child, DWORD,
                          DWORD) {
    g_events.push_back({type, window, object, child});
}

// Records the win events of this process while it lives.
class EventRecorder {
public:
    EventRecorder(DWORD first, DWORD last)
        : hook_(SetWinEventHook(first, last, nullptr, RecordEvent, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT)) {
        g_events.clear();
    }
    ~EventRecorder() {
        if (hook_) UnhookWinEvent(hook_);
    }
    bool Hooked() const { return hook_ != nullptr; }
    // Whether the event comes (pumping messages, as out-of-context events are delivered).
    bool Saw(DWORD type, HWND window, LONG child) const {
        return WaitUntil(
            [&] {
                PumpMessages();
                for (const Event& e : g_events)
                    if (e.Type == type && e.Window == window && e.Object == OBJID_CLIENT &&
                        e.Child == child)
                        return true;
                return false;
            },
            2000);
    }
    void Clear() {
        PumpMessages();
        g_events.clear();
    }

private:
    HWINEVENTHOOK hook_;
};

class Accessibility : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        CoInitialize(nullptr);
    }
    void TearDown() override {
        MainWindow::TearDown();
        CoUninitialize();
    }
    void Type(HWND window, const std::wstring& text) {
        for (wchar_t c : text) PostMessageW(window, WM_CHAR, c, 0);
        PumpMessages();
    }
};

TEST_F(Accessibility, ListsAndTheirRows) {
    ui::TfmWinUtilities& f = Start();
    const Acc categories = Client(f.GridCategories->Handle());
    ASSERT_TRUE(categories);
    EXPECT_EQ(categories.Role(), ROLE_SYSTEM_LIST);
    // The test language has no [Accessibility] section: a reader still hears English.
    EXPECT_EQ(categories.Name(), L"Categories");
    ASSERT_EQ(categories.Count(), catalogue::CategoryCount);
    for (int i = 0; i < catalogue::CategoryCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(categories.Role(i + 1), ROLE_SYSTEM_LISTITEM);
        EXPECT_EQ(categories.Name(i + 1), L"Category " + std::to_wstring(i));
        EXPECT_EQ(categories.Action(i + 1), L"Open");
        EXPECT_EQ((categories.State(i + 1) & STATE_SYSTEM_SELECTED) != 0, i == 0);
    }

    const struct {
        int category;
        bool tips;
    } cases[] = {{0, true}, {0, false}, {4, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category) + (c.tips ? " tips" : " no tips"));
        if (f.cbShowTips->Checked() != c.tips) SendMessageW(f.cbShowTips->Handle(), BM_CLICK, 0, 0);
        ClickRow(*f.GridCategories, c.category);
        const Acc list = Client(f.GridAppList->Handle());
        ASSERT_TRUE(list);
        EXPECT_EQ(list.Role(), ROLE_SYSTEM_LIST);
        EXPECT_EQ(list.Name(), L"Tools");
        const int count = catalogue::CategorySize(c.category);
        ASSERT_EQ(list.Count(), count);
        // AccessibleChildren sees the rows as simple elements 1 to n.
        std::vector<VARIANT> children(count + 1);
        LONG got = 0;
        // Asked for one more than there are: S_FALSE, and the count there is.
        ASSERT_TRUE(SUCCEEDED(AccessibleChildren(list.Get(), 0, count + 1, children.data(), &got)));
        ASSERT_EQ(got, count);
        EXPECT_TRUE(children[count - 1].vt == VT_I4 && children[count - 1].lVal == count);

        const int first = catalogue::FirstCatalogueNumber(c.category);
        RECT client;
        GetClientRect(f.GridAppList->Handle(), &client);
        for (int row = 0; row < count; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(list.Role(row + 1), ROLE_SYSTEM_LISTITEM);
            EXPECT_EQ(list.Name(row + 1), Name(first + row));
            EXPECT_EQ(list.Description(row + 1), Tip(first + row));  // tips shown or not
            EXPECT_EQ(list.Action(row + 1), L"Run");
            const RECT r = f.GridAppList->RowRect(row);
            EXPECT_TRUE(SameRect(list.Location(row + 1), ScreenRect(f.GridAppList->Handle(), r)));
            RECT shown;
            const bool offscreen = !IntersectRect(&shown, &r, &client);
            const long state = list.State(row + 1);
            EXPECT_EQ((state & STATE_SYSTEM_OFFSCREEN) != 0, offscreen);
            EXPECT_TRUE(state & STATE_SYSTEM_SELECTABLE);
            EXPECT_TRUE(state & STATE_SYSTEM_FOCUSABLE);
        }
    }

    // Scrolled to the end: the first rows are off screen, the last is on it.
    SendMessageW(f.GridAppList->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    PumpMessages();
    const Acc list = Client(f.GridAppList->Handle());
    const long last = list.Count();
    ASSERT_GT(f.GridAppList->ScrollPos(), 0);
    EXPECT_TRUE(list.State(1) & STATE_SYSTEM_OFFSCREEN);
    EXPECT_FALSE(list.State(last) & STATE_SYSTEM_OFFSCREEN);
    EXPECT_TRUE(SameRect(list.Location(last), ScreenRect(f.GridAppList->Handle(),
                                                        f.GridAppList->RowRect(last - 1))));
    // A hit test at the middle of the last row finds it.
    const RECT lastRect = list.Location(last);
    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(list->accHitTest((lastRect.left + lastRect.right) / 2,
                               (lastRect.top + lastRect.bottom) / 2, &hit),
              S_OK);
    EXPECT_TRUE(hit.vt == VT_I4 && hit.lVal == last);
    // Navigation among the rows, and into the list from itself.
    const struct {
        long direction, from, to;  // to 0: nowhere
    } moves[] = {{NAVDIR_FIRSTCHILD, 0, 1}, {NAVDIR_LASTCHILD, 0, last}, {NAVDIR_NEXT, 1, 2},
                 {NAVDIR_DOWN, last - 1, last}, {NAVDIR_PREVIOUS, 2, 1}, {NAVDIR_UP, 1, 0},
                 {NAVDIR_NEXT, last, 0}};
    for (const auto& m : moves) {
        SCOPED_TRACE(std::to_string(m.direction) + " from " + std::to_string(m.from));
        VARIANT to;
        VariantInit(&to);
        const HRESULT hr = list->accNavigate(m.direction, ChildId(m.from), &to);
        if (m.to == 0) {
            EXPECT_EQ(hr, S_FALSE);
            EXPECT_EQ(to.vt, VT_EMPTY);
        } else {
            EXPECT_EQ(hr, S_OK);
            EXPECT_TRUE(to.vt == VT_I4 && to.lVal == m.to);
        }
    }
    HWND back = nullptr;
    ASSERT_EQ(WindowFromAccessibleObject(list.Get(), &back), S_OK);
    EXPECT_EQ(back, f.GridAppList->Handle());
}

TEST_F(Accessibility, DefaultActionOfARowIsWhatADoubleClickDoes) {
    ui::TfmWinUtilities& f = Start();
    // A plain launch, a launch through the hidden shell and a console tool.
    const struct {
        int category, row;
    } cases[] = {{0, 0}, {0, 3}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.row));
        ClickRow(*f.GridCategories, c.category);
        Take();
        DoubleClickRow(*f.GridAppList, c.row);
        const std::vector<ShellRequest> byMouse = Take();
        ASSERT_EQ(byMouse.size(), 1u);
        ClickRow(*f.GridAppList, (c.row + 1) % 3);  // elsewhere first
        Take();
        const Acc list = Client(f.GridAppList->Handle());
        EXPECT_EQ(list->accDoDefaultAction(ChildId(c.row + 1)), S_OK);
        PumpMessages();
        EXPECT_EQ(Take(), byMouse);
        EXPECT_EQ(f.GridAppList->CurrentRow(), c.row);
    }
    // A category row's action opens it, as a click does.
    const Acc categories = Client(f.GridCategories->Handle());
    EXPECT_EQ(categories->accDoDefaultAction(ChildId(3)), S_OK);
    PumpMessages();
    EXPECT_EQ(StoredIndex(), 2);
    EXPECT_EQ(f.GridAppList->RowCount(), catalogue::CategorySize(2));
    // accSelect moves the current row as a key would.
    EXPECT_EQ(categories->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, ChildId(2)), S_OK);
    PumpMessages();
    EXPECT_EQ(GetFocus(), f.GridCategories->Handle());
    EXPECT_EQ(StoredIndex(), 1);
    VARIANT focus;
    VariantInit(&focus);
    EXPECT_EQ(categories->get_accFocus(&focus), S_OK);
    EXPECT_TRUE(focus.vt == VT_I4 && focus.lVal == 2);
    EXPECT_TRUE(categories.State(2) & STATE_SYSTEM_FOCUSED);
}

TEST_F(Accessibility, RunButtonAppearsForAReader) {
    ui::TfmWinUtilities& f = Start();
    EventRecorder events(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE);
    ASSERT_TRUE(events.Hooked());
    const Acc run = Client(f.btWinProgsRun->Handle());
    ASSERT_TRUE(run);
    EXPECT_EQ(run.Role(), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(run.Name(), L"Run it");
    EXPECT_EQ(run.Action(), L"Press");
    EXPECT_TRUE(run.State() & STATE_SYSTEM_INVISIBLE);
    EXPECT_TRUE(run.State() & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_NE(run->accDoDefaultAction(ChildId(0)), S_OK);
    EXPECT_TRUE(Take().empty());

    ClickRow(*f.GridAppList, 1);
    EXPECT_TRUE(events.Saw(EVENT_OBJECT_STATECHANGE, f.btWinProgsRun->Handle(), CHILDID_SELF));
    EXPECT_FALSE(run.State() & STATE_SYSTEM_INVISIBLE);
    EXPECT_FALSE(run.State() & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_TRUE(run.State() & STATE_SYSTEM_FOCUSABLE);
    EXPECT_EQ(run->accDoDefaultAction(ChildId(0)), S_OK);
    PumpMessages();
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(Accessibility, ReadersHearTheSelectionMove) {
    ui::TfmWinUtilities& f = Start();
    EventRecorder events(EVENT_OBJECT_REORDER, EVENT_OBJECT_SELECTION);
    ASSERT_TRUE(events.Hooked());
    const HWND list = f.GridAppList->Handle();
    SetFocus(list);
    EXPECT_TRUE(events.Saw(EVENT_OBJECT_FOCUS, list, 1));
    events.Clear();
    Key(*f.GridAppList, VK_DOWN);
    EXPECT_TRUE(events.Saw(EVENT_OBJECT_FOCUS, list, 2));
    EXPECT_TRUE(events.Saw(EVENT_OBJECT_SELECTION, list, 2));
    events.Clear();
    Type(list, L"n");  // type-ahead: the next row whose name starts with n
    EXPECT_TRUE(events.Saw(EVENT_OBJECT_SELECTION, list, 3));
    events.Clear();
    // A refill (the category list has the focus) reorders the rows.
    SetFocus(f.GridCategories->Handle());
    Key(*f.GridCategories, VK_DOWN);
    EXPECT_TRUE(events.Saw(EVENT_OBJECT_SELECTION, f.GridCategories->Handle(), 2));
    EXPECT_TRUE(events.Saw(EVENT_OBJECT_REORDER, list, CHILDID_SELF));
}

TEST_F(Accessibility, FocusStartsOnTheCategoriesAndComesBack) {
    ui::TfmWinUtilities& f = Start();
    EXPECT_EQ(GetFocus(), f.GridCategories->Handle());
    SetFocus(f.GridAppList->Handle());
    // Another window takes the activation, then ours gets it back.
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(other);
    SetActiveWindow(other);
    PumpMessages();
    EXPECT_NE(GetFocus(), f.GridAppList->Handle());
    SetActiveWindow(f.Handle());
    PumpMessages();
    EXPECT_EQ(GetFocus(), f.GridAppList->Handle());
    DestroyWindow(other);
}

TEST_F(Accessibility, TypeAheadCyclesAndNarrows) {
    ui::TfmWinUtilities& f = Start();
    const HWND list = f.GridAppList->Handle();
    SetFocus(list);
    ClickRow(*f.GridAppList, 0);
    Take();
    // {typed, the row it leads to}; a group starts after a pause of more than a second.
    const struct {
        const wchar_t* typed;
        int row;
    } groups[] = {
        {L"n", 1},        // "Name 2": the next row starting with n
        {L"nn", 3},       // the same letter again cycles on: "Name 3", "Name 4"
        {L"NAME 1", 9},   // from the current row, case aside: "Name 10"
        {L"name 19", 18}, // narrowing
        {L"x", 18},       // nothing starts with x: the list stays
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(g.typed)));
        Type(list, g.typed);
        EXPECT_EQ(f.GridAppList->CurrentRow(), g.row);
        Sleep(1100);
    }
    EXPECT_TRUE(Take().empty());  // typing starts nothing
    EXPECT_EQ(StoredIndex(), 0);
}

TEST_F(Accessibility, HelpLinkFromTheKeyboardAndForAReader) {
    ui::TfmWinUtilities& f = Start();
    const HWND panel = f.agbHelp->Handle();
    SetFocus(panel);
    ASSERT_EQ(GetFocus(), panel);
    SendMessageW(panel, WM_KEYDOWN, VK_RETURN, 0);
    PumpMessages();
    EXPECT_FALSE(f.imgInfo->Visible());  // hidden
    SendMessageW(panel, WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(panel, WM_KEYUP, VK_SPACE, 0);
    PumpMessages();
    EXPECT_TRUE(f.imgInfo->Visible());  // shown again

    const Acc group = Client(panel);
    ASSERT_TRUE(group);
    EXPECT_EQ(group.Role(), ROLE_SYSTEM_GROUPING);
    EXPECT_EQ(group.Name(), L"Help me");
    long link = 0;
    for (long i = 1; i <= group.Count(); ++i)
        if (group.Role(i) == ROLE_SYSTEM_LINK) link = i;
    ASSERT_GT(link, 0);
    EXPECT_EQ(group.Name(link), L"Hide it");
    EXPECT_EQ(group.Action(link), L"Jump");
    EXPECT_TRUE(group.State(link) & STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(group->accDoDefaultAction(ChildId(link)), S_OK);
    PumpMessages();
    EXPECT_FALSE(f.imgInfo->Visible());
    EXPECT_EQ(group.Name(link), L"Help me");  // the link now offers the help back
}

TEST_F(Accessibility, FocusCueFollowsTheKeyboard) {
    ui::TfmWinUtilities& f = Start();
    BOOL always = FALSE;
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &always, 0);
    const HWND list = f.GridCategories->Handle();
    ASSERT_EQ(GetFocus(), list);
    // Cues hidden until the keyboard is used, unless the system always shows them (Wine does).
    EXPECT_EQ(controls::FocusCuesShown(list), always != FALSE);
    const RECT row = f.GridCategories->RowRect(0);
    // The inner top edge of the current row, where the dotted cue runs.
    auto edge = [&] {
        const WindowPixels pixels(list, WindowPixels::Printed);
        std::vector<COLORREF> line;
        for (int x = row.left + 1; x < row.right - 1; ++x) line.push_back(pixels.At(x, row.top + 1));
        return line;
    };
    const std::vector<COLORREF> atStart = edge();
    Key(*f.GridCategories, VK_SHIFT);  // any key: the user works with the keyboard now
    EXPECT_TRUE(controls::FocusCuesShown(list));
    const std::vector<COLORREF> withCue = edge();
    SetFocus(f.GridAppList->Handle());
    PumpMessages();
    const std::vector<COLORREF> unfocused = edge();
    int differing = 0;
    for (size_t i = 0; i < withCue.size(); ++i)
        if (withCue[i] != unfocused[i]) ++differing;
    // Dotted: every other pixel at least, along most of the row.
    EXPECT_GT(differing, static_cast<int>(withCue.size()) / 4);
    EXPECT_EQ(atStart == withCue, always != FALSE);
}

// What a reader finds walking the window, printed for whoever reads the test's output.
void Dump(const Acc& object, int depth, std::wstring& out) {
    wchar_t role[64] = L"";
    GetRoleTextW(static_cast<DWORD>(object.Role()), role, 64);
    const long count = object.Count();
    out += std::wstring(depth * 2, L' ') + role + L" \"" + object.Name() + L"\"";
    if (!object.Action().empty()) out += L" [" + object.Action() + L"]";
    out += L"\n";
    std::vector<VARIANT> children(count > 0 ? count : 1);
    LONG got = 0;
    if (count <= 0 || FAILED(AccessibleChildren(object.Get(), 0, count, children.data(), &got)))
        return;
    for (LONG i = 0; i < got; ++i) {
        if (children[i].vt == VT_DISPATCH) {
            IDispatch* dispatch = children[i].pdispVal;
            Acc child = FromDispatch(dispatch);
            dispatch->Release();
            if (!child) continue;
            // A window object: its client area holds what we describe.
            HWND window = nullptr;
            if (SUCCEEDED(WindowFromAccessibleObject(child.Get(), &window)) && window) {
                Acc client = Client(window);
                if (client) Dump(client, depth + 1, out);
            }
            continue;
        }
        const long id = children[i].lVal;
        GetRoleTextW(static_cast<DWORD>(object.Role(id)), role, 64);
        out += std::wstring(depth * 2 + 2, L' ') + role + L" \"" + object.Name(id) + L"\"";
        if (!object.Action(id).empty()) out += L" [" + object.Action(id) + L"]";
        if (!object.Description(id).empty()) out += L" — " + object.Description(id);
        out += L"\n";
    }
}

TEST_F(Accessibility, TheWholeWindowAsAReaderWalksIt) {
    ui::TfmWinUtilities& f = Start();
    const Acc window = Client(f.Handle());
    ASSERT_TRUE(window);
    std::wstring tree;
    Dump(window, 0, tree);
    for (const wchar_t* expected :
         {L"\"Window Test\"", L"\"Orvalde\"", L"\"Categories\"", L"\"Category 6\" [Open]",
          L"\"Tools\"", L"\"Name 1\" [Run]", L"\"About this\"", L"\"Help me\"",
          L"\"Hide it\" [Jump]", L"\"Shut\" [Press]", L"\"Find a tool (Ctrl+F)\""})
        EXPECT_NE(tree.find(expected), std::wstring::npos) << testing::PrintToString(expected);
    const int size = WideCharToMultiByte(CP_UTF8, 0, tree.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, tree.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    std::printf("%s", utf8.c_str());
}

}  // namespace
