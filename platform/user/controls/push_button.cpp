// The BUTTON class: push buttons in the classic look (check box and radio styles get
// the check box and radio button of the built-in library's look).
#include "platform/user/controls/button_behaviour.h"
#include "platform/user/controls/control_classes.h"

namespace user::controls {
namespace {

ButtonKind KindOfStyle(DWORD style) {
    switch (ButtonType(style)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: return ButtonKind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return ButtonKind::RadioButton;
    default: return ButtonKind::Push;
    }
}

}  // namespace

void PaintPushButton(Window& w, ButtonState& s, look::Canvas& c) {
    gdi::Rect face = look::PushButtonFrame(c, c.bounds(), s.pressed, ShowsAsDefault(w, s));
    gdi::Rect text = look::CentredText(face, w.text);
    int shift = s.pressed ? 1 : 0;
    look::Canvas inside = c.within(face);
    inside.text(text.left + shift, text.top + shift, w.text, w.enabled ? look::kText : look::kGrayText);
    if (HasFocus(w)) look::FocusRect(c, look::Inflate(text, 2, 1).intersect(face));
}

LRESULT PushButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    ButtonKind kind = w ? KindOfStyle(w->style) : ButtonKind::Push;
    return ButtonProc(hwnd, msg, wParam, lParam, kind);
}

}  // namespace user::controls
