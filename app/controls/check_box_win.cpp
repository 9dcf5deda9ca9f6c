#include "controls/check_box.h"

#include "controls/high_contrast.h"

namespace controls {

namespace {

const wchar_t* const ClassName = L"OrvCheckBox";

}  // namespace

CheckBox::CheckBox(ControlHost& parent, const Bounds& bounds, unsigned anchors)
    : WindowedControl(&parent) {
    Design(bounds, anchors);
    if (RegisterSuperclass(ClassName, L"BUTTON"))
        CreateChild(ClassName, 0, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"");
    SetNativeFont(FontSpec());
}

bool CheckBox::Checked() const {
    return Handle() && SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::SetChecked(bool checked) {
    if (Handle()) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CheckBox::HandleReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) return false;
            if (OnClick) OnClick();
            result = 0;
            return true;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            // The box may stand over a picture: its background is a brush made of what the
            // parent paints under it, so it looks transparent, themed or not.
            HDC dc = reinterpret_cast<HDC>(wParam);
            RECT client;
            GetClientRect(Handle(), &client);
            MemoryDc memory(dc);
            Bitmap under(CreateCompatibleBitmap(dc, client.right > 0 ? client.right : 1,
                                                client.bottom > 0 ? client.bottom : 1));
            {
                SelectIn select(memory.Get(), under.Get());
                Parent()->PaintBackgroundUnder(Handle(), memory.Get());
            }
            background_.Reset(CreatePatternBrush(under.Get()));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, HighContrast() ? GetSysColor(COLOR_WINDOWTEXT) : NativeFont().Color);
            result = reinterpret_cast<LRESULT>(background_.Get());
            return true;
        }
    }
    return false;
}

}  // namespace controls
