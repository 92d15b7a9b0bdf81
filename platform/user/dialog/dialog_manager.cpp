// Dialogs from templates: CreateDialog, the dialog window's procedure and its default
// handling of what the program's dialog procedure leaves alone.
#include "platform/user/dialog/dialog_manager.h"

#include "platform/backend.h"
#include "platform/kernel/text.h"
#include "platform/observe.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_window.h"
#include "platform/user/dialog/dialog_template.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace user::dialog {
namespace {

constexpr const char* kDialogClass = "ZelphDialog";

DLGPROC ProcOf(HWND hwnd) {
    DialogState* s = controls::StateOf<DialogState>(hwnd);
    return s ? s->proc : nullptr;
}

// What a dialog does with a message its procedure leaves alone.
LRESULT DefaultDialogHandling(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE:
        return 0;  // a dialog closes only through its own buttons
    case WM_SETFOCUS:
        // The dialog passes the focus on to one of its controls.
        if (HWND first = FirstFocusControl(hDlg)) SetFocus(first);
        return 0;
    default:
        return DefWindowProc(hDlg, msg, wParam, lParam);
    }
}

LRESULT DialogWindowProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (DLGPROC proc = ProcOf(hDlg)) {
        BOOL handled = proc(hDlg, msg, wParam, lParam);
        if (msg == WM_INITDIALOG || handled || !Find(hDlg)) return handled;
    }
    return DefaultDialogHandling(hDlg, msg, wParam, lParam);
}

void RegisterDialogClass() {
    if (FindClass(kDialogClass)) return;
    WNDCLASS wc{};
    wc.lpfnWndProc = DialogWindowProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kDialogClass;
    RegisterClass(&wc);
}

// A start that keeps `size` within lo .. hi; the near edge stays in view when it cannot.
int KeptWithin(int start, int size, int lo, int hi) { return std::max(lo, std::min(start, hi - size)); }

// The dialog's outer rectangle on the desktop: its client area at the template point
// of the owner's client area, the frame and caption around it, moved wholly into the
// desktop's work area.
gdi::Rect OuterRect(const DialogLayout& layout, HWND owner) {
    int originX = 0, originY = 0;
    if (Window* o = Find(owner)) ClientOriginOnScreen(*o, originX, originY);
    FrameMetrics f = FrameOf(layout.style);
    int width = layout.client.width() + 2 * f.frame, height = layout.client.height() + 2 * f.frame + f.caption;
    gdi::Rect area = platform::CurrentBackend().workArea();
    int left = KeptWithin(originX + layout.client.left - f.frame, width, area.left, area.right);
    int top = KeptWithin(originY + layout.client.top - f.frame - f.caption, height, area.top, area.bottom);
    return {left, top, left + width, top + height};
}

void CreateControls(HWND hDlg, const DialogLayout& layout, const char* templateName, HINSTANCE instance) {
    for (const ControlLayout& c : layout.controls) {
        if (!FindClass(c.className)) {
            std::fprintf(stderr, "Zelph: dialog %s: control %d is left out: there is no window class \"%s\"\n",
                         templateName, c.id, c.className.c_str());
            continue;
        }
        CreateWindow(c.className.c_str(), c.text.c_str(), c.style | WS_CHILD, int16_t(c.rect.left),
                     int16_t(c.rect.top), int16_t(c.rect.width()), int16_t(c.rect.height()), hDlg,
                     HMENU(WORD(c.id)), instance, nullptr);
    }
}

}  // namespace

bool IsDialog(HWND hwnd) { return controls::StateOf<DialogState>(hwnd) != nullptr; }

HWND CreateDialogFromTemplate(const DialogResource& dialog, HWND owner, HINSTANCE instance, DLGPROC proc) {
    controls::RegisterSystemControls();
    RegisterDialogClass();
    DialogLayout layout = LayOutTemplate(dialog, SystemBaseUnits());
    gdi::Rect outer = OuterRect(layout, owner);
    // Shown only once its controls exist and WM_INITDIALOG has been handled.
    HWND hDlg = CreateWindow(kDialogClass, layout.caption.c_str(), (layout.style & ~WS_VISIBLE) & ~WS_CHILD,
                             int16_t(outer.left), int16_t(outer.top), int16_t(outer.width()),
                             int16_t(outer.height()), owner, 0, instance, nullptr);
    Window* w = Find(hDlg);
    if (!w) return 0;
    auto state = std::make_unique<DialogState>();
    state->proc = proc;
    state->templateName = dialog.name ? dialog.name : "";
    w->extra = std::move(state);
    CreateControls(hDlg, layout, dialog.name, instance);

    HWND first = FirstFocusControl(hDlg);
    BOOL setFocus = BOOL(SendMessage(hDlg, WM_INITDIALOG, first, 0));
    if (!Find(hDlg)) return 0;
    if (setFocus && Find(first)) SetFocus(first);
    if (layout.style & WS_VISIBLE) ShowWindow(hDlg, SW_SHOW);
    return Find(hDlg) ? hDlg : 0;
}

HWND FindDialogByCaption(std::string_view caption) {
    for (HWND h : TopLevelWindows())
        if (Window* w = Find(h); w && !w->destroying && IsDialog(h) && kernel::SameTextIgnoringCase(w->text, caption)) return h;
    return 0;
}

bool TakesFocus(HWND control) {
    Window* w = Find(control);
    if (!w || !w->visible || !w->enabled) return false;
    LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_BUTTON | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS)) != 0;
}

HWND FirstFocusControl(HWND dlg) {
    Window* d = Find(dlg);
    if (!d) return 0;
    for (HWND h : d->children)
        if (Window* c = Find(h); c && c->visible && c->enabled && (c->style & WS_TABSTOP)) return h;
    for (HWND h : d->children)
        if (TakesFocus(h)) return h;
    return 0;
}

}  // namespace user::dialog

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    // A template named by number is not something the program uses: only names are looked up.
    if (!templateName || reinterpret_cast<uintptr_t>(templateName) <= 0xFFFF) return 0;
    const DialogResource* dialog = FindDialogResource(templateName);
    if (!dialog) {
        std::fprintf(stderr, "Zelph: there is no dialog template named \"%s\"\n", templateName);
        return 0;
    }
    return user::dialog::CreateDialogFromTemplate(*dialog, owner, instance, proc);
}
