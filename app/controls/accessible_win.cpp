#include "controls/accessible.h"

#include "common/proc_address.h"

#include <oleidl.h>

#include <new>

namespace controls {

namespace {

// The functions of oleacc and oleaut32 we call, loaded on first use by full path: oleacc is no
// known DLL on XP, so a bare name could load a copy planted beside the program.
struct Oleacc {
    using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using CreateStdAccessibleObjectFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using SysAllocStringLenFn = BSTR(WINAPI*)(const OLECHAR*, UINT);
    using CoInitializeExFn = HRESULT(WINAPI*)(void*, DWORD);

    LresultFromObjectFn LresultFromObject = nullptr;
    CreateStdAccessibleObjectFn CreateStdAccessibleObject = nullptr;
    SysAllocStringLenFn SysAllocStringLen = nullptr;
    CoInitializeExFn CoInitializeEx = nullptr;

    bool Ready() const {
        return LresultFromObject && CreateStdAccessibleObject && SysAllocStringLen;
    }
};

// Loaded once and kept: a reader may call into our objects until the process ends.
const Oleacc& Library() {
    static const Oleacc library = [] {
        Oleacc l;
        HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
        HMODULE oleaut = LoadSystemLibrary(L"oleaut32.dll");
        HMODULE ole = LoadSystemLibrary(L"ole32.dll");
        l.CoInitializeEx = ProcAddress<Oleacc::CoInitializeExFn>(ole, "CoInitializeEx");
        l.LresultFromObject = ProcAddress<Oleacc::LresultFromObjectFn>(oleacc, "LresultFromObject");
        l.CreateStdAccessibleObject =
            ProcAddress<Oleacc::CreateStdAccessibleObjectFn>(oleacc, "CreateStdAccessibleObject");
        l.SysAllocStringLen = ProcAddress<Oleacc::SysAllocStringLenFn>(oleaut, "SysAllocStringLen");
        return l;
    }();
    return library;
}

constexpr HRESULT Disconnected = RPC_E_DISCONNECTED;

void SetEmpty(VARIANT* v) {
    v->vt = VT_EMPTY;
}

void SetChild(VARIANT* v, long child) {
    v->vt = VT_I4;
    v->lVal = child;
}

}  // namespace

int AccessibleSource::AccHitTest(POINT screen) {
    RECT window;
    return GetWindowRect(AccWindow(), &window) && PtInRect(&window, screen) ? 0 : -1;
}

bool ClientPoint(HWND window, POINT screen, POINT& client) {
    client = screen;
    ScreenToClient(window, &client);
    RECT area;
    GetClientRect(window, &area);
    return PtInRect(&area, client) != FALSE;
}

void NotifyAccessible(DWORD event, HWND window, int child) {
    if (window) NotifyWinEvent(event, window, OBJID_CLIENT, child);
}

IDispatch* WindowAccessible(HWND window) {
    const Oleacc& library = Library();
    if (!library.Ready()) return nullptr;
    IDispatch* object = nullptr;
    if (FAILED(library.CreateStdAccessibleObject(window, OBJID_WINDOW, __uuidof(IDispatch),
                                                 reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

// One window's IAccessible. Every answer comes from the source while it is connected; no
// exception leaves a method.
class AccessibleServer::Object final : public IAccessible, public IOleWindow {
public:
    Object(HWND window, AccessibleSource* source) : window_(window), source_(source) {}

    void Disconnect() {
        source_ = nullptr;
        if (standard_) {
            standard_->Release();
            standard_ = nullptr;
        }
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (!out) return E_POINTER;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible))
            *out = static_cast<IAccessible*>(this);
        else if (id == __uuidof(IOleWindow))
            *out = static_cast<IOleWindow*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }

    // IOleWindow: how WindowFromAccessibleObject finds the window.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = source_ ? window_ : nullptr;
        return source_ ? S_OK : Disconnected;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch: readers use the vtable.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!source_) return Disconnected;
        IAccessible* standard = Standard();
        return standard ? standard->get_accParent(parent) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return Guard([&] { *count = source_->AccChildCount(); });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        int id = 0;
        HRESULT hr = Child(child, &id);
        if (hr != S_OK) return hr;
        if (id == 0) return E_INVALIDARG;
        hr = Guard([&] { *object = source_->AccChildObject(id); });
        if (FAILED(hr)) return hr;
        return *object ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Text(child, name, [](const AccessibleInfo& i) { return i.Name; });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Text(child, value, [](const AccessibleInfo& i) { return i.Value; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Text(child, description, [](const AccessibleInfo& i) { return i.Description; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Number(child, role, [](const AccessibleInfo& i) { return i.Role; });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Number(child, state, [](const AccessibleInfo& i) { return i.State; });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
        if (help) *help = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        if (shortcut) *shortcut = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return Found(focus, [this] { return source_->AccFocus(); });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return Found(selection, [this] { return source_->AccSelection(); });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Text(child, action, [](const AccessibleInfo& i) { return i.DefaultAction; });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        int id = 0;
        const HRESULT hr = Child(child, &id);
        if (hr != S_OK) return hr;
        bool done = false;
        const HRESULT guarded = Guard([&] { done = source_->AccSelect(id, flags); });
        return FAILED(guarded) ? guarded : done ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        int id = 0;
        const HRESULT hr = Child(child, &id);
        if (hr != S_OK) return hr;
        return Guard([&] {
            const RECT r = source_->AccDescribe(id).Screen;
            *left = r.left;
            *top = r.top;
            *width = r.right - r.left;
            *height = r.bottom - r.top;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        SetEmpty(end);
        int id = 0;
        HRESULT hr = Child(start, &id);
        if (hr != S_OK) return hr;
        int count = 0;
        hr = Guard([&] { count = source_->AccChildCount(); });
        if (FAILED(hr)) return hr;
        int target = -1;
        switch (direction) {
            case NAVDIR_FIRSTCHILD:
                if (id == 0 && count > 0) target = 1;
                break;
            case NAVDIR_LASTCHILD:
                if (id == 0 && count > 0) target = count;
                break;
            case NAVDIR_NEXT:
            case NAVDIR_DOWN:
                if (id > 0 && id < count) target = id + 1;
                break;
            case NAVDIR_PREVIOUS:
            case NAVDIR_UP:
                if (id > 1) target = id - 1;
                break;
            default:
                // Siblings of the control itself, and left and right, are the system's to find.
                if (id == 0) {
                    IAccessible* standard = Standard();
                    return standard ? standard->accNavigate(direction, start, end) : S_FALSE;
                }
                return S_FALSE;
        }
        if (target < 0) return S_FALSE;
        return Place(end, target);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
        return Found(found, [&] { return source_->AccHitTest(POINT{x, y}); });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        int id = 0;
        const HRESULT hr = Child(child, &id);
        if (hr != S_OK) return hr;
        bool done = false;
        const HRESULT guarded = Guard([&] { done = source_->AccDoDefaultAction(id); });
        return FAILED(guarded) ? guarded : done ? S_OK : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~Object() { Disconnect(); }

    template <typename Fn>
    HRESULT Guard(Fn&& fn) {
        if (!source_) return Disconnected;
        try {
            fn();
            return S_OK;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {  // no exception may cross into the reader's process: a COM failure
            return E_FAIL;
        }
    }

    // The child a VARIANT names: S_OK with its number, E_INVALIDARG when there is no such child.
    HRESULT Child(const VARIANT& child, int* id) {
        if (!source_) return Disconnected;
        long value = 0;
        if (child.vt == VT_I4)
            value = child.lVal;
        else if (child.vt == VT_I2)
            value = child.iVal;
        else if (child.vt != VT_EMPTY)
            return E_INVALIDARG;
        int count = 0;
        const HRESULT hr = Guard([&] { count = source_->AccChildCount(); });
        if (FAILED(hr)) return hr;
        if (value < 0 || value > count) return E_INVALIDARG;
        *id = static_cast<int>(value);
        return S_OK;
    }

    // A child as a VARIANT: its own object when it has one, else its number.
    HRESULT Place(VARIANT* out, int id) {
        IDispatch* object = nullptr;
        if (id > 0) {
            const HRESULT hr = Guard([&] { object = source_->AccChildObject(id); });
            if (FAILED(hr)) return hr;
        }
        if (object) {
            out->vt = VT_DISPATCH;
            out->pdispVal = object;
        } else {
            SetChild(out, id);
        }
        return S_OK;
    }

    template <typename Get>
    HRESULT Text(const VARIANT& child, BSTR* out, Get get) {
        if (!out) return E_POINTER;
        *out = nullptr;
        int id = 0;
        HRESULT hr = Child(child, &id);
        if (hr != S_OK) return hr;
        std::wstring text;
        hr = Guard([&] { text = get(source_->AccDescribe(id)); });
        if (FAILED(hr)) return hr;
        if (text.empty()) return S_FALSE;
        const Oleacc& library = Library();
        if (!library.SysAllocStringLen) return E_OUTOFMEMORY;
        *out = library.SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    template <typename Get>
    HRESULT Number(const VARIANT& child, VARIANT* out, Get get) {
        if (!out) return E_POINTER;
        SetEmpty(out);
        int id = 0;
        HRESULT hr = Child(child, &id);
        if (hr != S_OK) return hr;
        long value = 0;
        hr = Guard([&] { value = get(source_->AccDescribe(id)); });
        if (FAILED(hr)) return hr;
        SetChild(out, value);
        return S_OK;
    }

    template <typename Get>
    HRESULT Found(VARIANT* out, Get get) {
        if (!out) return E_POINTER;
        SetEmpty(out);
        int id = -1;
        const HRESULT hr = Guard([&] { id = get(); });
        if (FAILED(hr)) return hr;
        if (id < 0) return S_FALSE;
        return Place(out, id);
    }

    // The system's object for the same client area: it knows the window's parent and siblings.
    IAccessible* Standard() {
        if (!standard_) {
            const Oleacc& library = Library();
            if (library.Ready())
                library.CreateStdAccessibleObject(window_, OBJID_CLIENT, __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&standard_));
        }
        return standard_;
    }

    LONG references_ = 1;
    HWND window_;
    AccessibleSource* source_;
    IAccessible* standard_ = nullptr;
};

bool AccessibleServer::Answer(HWND window, AccessibleSource& source, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) {
    // The object id travels in the low 32 bits, sign and all.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return false;
    const Oleacc& library = Library();
    if (!library.Ready()) return false;
    // Handing the object to a reader in another process marshals it through COM, which this
    // (window) thread must have joined; once, for the life of the thread.
    static const bool joined = library.CoInitializeEx &&
                               SUCCEEDED(library.CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    (void)joined;
    if (!object_) object_ = new (std::nothrow) Object(window, &source);
    if (!object_) return false;
    result = library.LresultFromObject(__uuidof(IAccessible), wParam,
                                       static_cast<IAccessible*>(object_));
    return true;
}

void AccessibleServer::Disconnect() {
    if (!object_) return;
    object_->Disconnect();
    object_->Release();
    object_ = nullptr;
}

}  // namespace controls
