// A dialog's controls by id: finding them, their texts and their check marks.
#include "platform/user/controls/control_window.h"
#include "platform/user/window.h"

// Reaches a dialog's controls by id, with GetDlgItem returning the first direct child that
// matches, or 0, and the other functions building on it.
HWND GetDlgItem(HWND dlg, int16_t id) {
    user::Window* d = user::Find(dlg);
    if (!d) return 0;
    for (HWND h : d->children)
        if (user::Window* c = user::Find(h); c && c->id == id) return h;
    return 0;
}

void SetDlgItemText(HWND dlg, int16_t id, LPCSTR text) {
    HWND item = GetDlgItem(dlg, id);
    if (!item) return;
    SetWindowText(item, text);
    user::controls::Redraw(item);
}

int16_t GetDlgItemText(HWND dlg, int16_t id, LPSTR buf, int16_t max) {
    HWND item = GetDlgItem(dlg, id);
    if (!item) {
        // A missing control yields an empty string, so the buffer holds no stale text.
        if (buf && max > 0) buf[0] = '\0';
        return 0;
    }
    return GetWindowText(item, buf, max);
}

void CheckDlgButton(HWND dlg, int16_t id, UINT check) { SendMessage(GetDlgItem(dlg, id), BM_SETCHECK, check, 0); }

UINT IsDlgButtonChecked(HWND dlg, int16_t id) { return UINT(SendMessage(GetDlgItem(dlg, id), BM_GETCHECK, 0, 0)); }

void CheckRadioButton(HWND dlg, int16_t first, int16_t last, int16_t check) {
    // The counter is an int because an int16_t could not pass a last of 32767. A check outside the
    // range clears every button.
    for (int id = first; id <= last; ++id) CheckDlgButton(dlg, int16_t(id), id == check ? 1 : 0);
}
