// IsDialogMessage: the keyboard of a dialog. Tab and Shift+Tab go round the tab stops,
// the arrow keys round the group of the focused control, Enter presses the default
// push button and Esc sends IDCANCEL. Everything else for the dialog's windows is
// translated and dispatched here, so the caller never dispatches it again.
#include "platform/user/controls/button_behaviour.h"
#include "platform/user/dialog/dialog_manager.h"
#include "platform/user/focus_capture.h"
#include "platform/user/input.h"

#include <algorithm>
#include <vector>

namespace user::dialog {
namespace {

// The control after (or before) `from` in `order` that passes `usable`, going round;
// 0 when none does. A `from` outside the order starts at its beginning (or end).
template <class Usable>
HWND NextInOrder(const std::vector<HWND>& order, HWND from, bool backwards, Usable usable) {
    int n = int(order.size());
    if (n == 0) return 0;
    int at = int(std::find(order.begin(), order.end(), from) - order.begin());
    if (at == n) at = backwards ? 0 : n - 1;
    for (int step = 1; step <= n; ++step) {
        HWND h = order[size_t(((at + (backwards ? -step : step)) % n + n) % n)];
        if (usable(h)) return h;
    }
    return 0;
}

void MoveTab(Window& dlg, HWND focus, bool backwards) {
    HWND next = NextInOrder(dlg.children, focus, backwards, [](HWND h) {
        Window* c = Find(h);
        return c && c->visible && c->enabled && (c->style & WS_TABSTOP);
    });
    if (next) SetFocus(next);
}

// Arrowing onto an automatic radio button selects it, and the parent hears of it.
void MoveInGroup(HWND focus, bool backwards) {
    HWND next = NextInOrder(controls::GroupOf(focus), focus, backwards, TakesFocus);
    if (!next || next == focus) return;
    SetFocus(next);
    Window* w = Find(next);
    LRESULT code = SendMessage(next, WM_GETDLGCODE, 0, 0);
    bool autoRadio = w && (code & DLGC_RADIOBUTTON) && controls::ButtonType(w->style) == BS_AUTORADIOBUTTON;
    if (autoRadio) controls::ClickButton(next);
}

// The push button Enter presses: the focused one, else the dialog's default one.
HWND DefaultButton(Window& dlg, HWND focus) {
    if (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) return focus;
    for (HWND h : dlg.children)
        if (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return h;
    return 0;
}

void SendCommand(HWND hDlg, int16_t id, HWND control) {
    SendMessage(hDlg, WM_COMMAND, WPARAM(id), MAKELONG(control, BN_CLICKED));
}

bool HandleKey(Window& dlg, const MSG& msg) {
    HWND focus = msg.hwnd;
    LRESULT wants = SendMessage(focus, WM_GETDLGCODE, 0, 0);
    if (wants & DLGC_WANTALLKEYS) return false;
    bool shift = KeyIsDown(VK_SHIFT);
    switch (msg.wParam) {
    case VK_TAB:
        if (wants & DLGC_WANTTAB) return false;
        MoveTab(dlg, focus, shift);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (wants & DLGC_WANTARROWS) return false;
        if (focus != dlg.handle) MoveInGroup(focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_RETURN: {
        HWND button = DefaultButton(dlg, focus);
        Window* b = Find(button);
        SendCommand(dlg.handle, b ? b->id : int16_t(IDOK), b ? button : GetDlgItem(dlg.handle, IDOK));
        return true;
    }
    case VK_ESCAPE:
        SendCommand(dlg.handle, IDCANCEL, GetDlgItem(dlg.handle, IDCANCEL));
        return true;
    default:
        return false;
    }
}

}  // namespace
}  // namespace user::dialog

BOOL IsDialogMessage(HWND hDlg, MSG* msg) {
    user::Window* dlg = user::Find(hDlg);
    user::Window* target = msg ? user::Find(msg->hwnd) : nullptr;
    if (!dlg || !target || !user::IsWithin(*target, hDlg)) return FALSE;
    if (msg->message == WM_KEYDOWN && user::dialog::HandleKey(*dlg, *msg)) return TRUE;
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
