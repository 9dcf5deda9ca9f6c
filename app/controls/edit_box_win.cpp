/*
 * Superclasses the system edit control, so that messages pass through HandleMessage before the
 * native procedure gets them, while the text itself stays in the native window. Changes take the
 * other way: EN_CHANGE arrives in HandleReflected, which notifies accessibility clients first and
 * then runs OnChange. The cue serves twice, as the banner and as the accessible name.
 */
#include "controls/edit_box.h"

#include <commctrl.h>

namespace controls {

namespace {

const wchar_t* const ClassName = L"OrvEditBox";

}  // namespace

EditBox::EditBox(ControlHost& parent, const Bounds& bounds, unsigned anchors)
    : WindowedControl(&parent) {
    Design(bounds, anchors);
    if (RegisterSuperclass(ClassName, L"EDIT"))
        CreateChild(ClassName, WS_EX_CLIENTEDGE, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, L"");
    SetNativeFont(FontSpec());
}

AccessibleInfo EditBox::AccDescribe(int) {
    AccessibleInfo info;
    info.Role = ROLE_SYSTEM_TEXT;
    info.Name = cue_;
    info.Value = Text();
    info.State = STATE_SYSTEM_FOCUSABLE | (GetFocus() == Handle() ? STATE_SYSTEM_FOCUSED : 0);
    GetWindowRect(Handle(), &info.Screen);
    return info;
}

void EditBox::SetCueText(const std::wstring& cue) {
    cue_ = cue;
    // Common controls 6 (the manifest's) draw it; older ones ignore the message.
    if (Handle())
        SendMessageW(Handle(), EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue.c_str()));
}

void EditBox::SelectAll() {
    if (Handle()) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

bool EditBox::HandleReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE) return false;
    NotifyAccessible(EVENT_OBJECT_VALUECHANGE, Handle(), 0);
    if (OnChange) OnChange();
    result = 0;
    return true;
}

LRESULT EditBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // lParam is null for a general query and points at the message when one key is in
        // question. The native answer is only added to; without the flag the dialog manager would
        // turn Enter and Escape into IDOK and IDCANCEL commands.
        case WM_GETDLGCODE: {
            LRESULT code = Default(message, wParam, lParam);
            const MSG* msg = reinterpret_cast<const MSG*>(lParam);
            if (msg && msg->message == WM_KEYDOWN &&
                (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
                code |= DLGC_WANTMESSAGE;
            return code;
        }
        // A key taken here can still be followed by its WM_CHAR, which TranslateMessage posts
        // separately.
        case WM_KEYDOWN:
            if (OnKey && OnKey(wParam)) return 0;
            break;
        case WM_CHAR:
            // Enter and Escape are keys here, not text: the system box would beep at them.
            if (wParam == L'\r' || wParam == 0x1B) return 0;
            break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace controls
