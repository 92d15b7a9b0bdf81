// Message boxes: the layer's own modal dialog in every backend, so that they look like
// the rest of the program. The owner is disabled while the box is up; the box's loop
// dispatches everything else (the other windows go on painting), and OK, Enter, Space
// or Esc end it. A backend where nobody could answer it only hears of it.
#include "platform/backend.h"
#include "platform/observe.h"
#include "platform/user/controls/control_window.h"
#include "platform/user/dialog/dialog_manager.h"
#include "platform/user/message_box_layout.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace user {
namespace {

BOOL BoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        DestroyWindow(box);
        return TRUE;
    }
    return FALSE;
}

// The top-level window a box belongs to, and the one it is centred over.
HWND OwnerOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? TopLevelOf(*w).handle : 0;
}

void RunBox(HWND owner, const std::string& caption, const std::string& text) {
    HWND over = owner ? owner : MainWindow();
    RECT client{0, 0, 0, 0};
    GetClientRect(over, &client);
    MessageBoxTemplate box(caption, text, client.right, client.bottom, platform::CurrentBackend().captionRoom());
    HWND focus = GetFocus();
    bool disabled = owner && !EnableWindow(owner, FALSE);
    HWND hBox = dialog::CreateDialogFromTemplate(box.resource(), over, 0, BoxProc);
    if (hBox) ShowWindow(hBox, SW_SHOW);
    MSG msg;
    while (IsWindow(hBox)) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(int16_t(msg.wParam));  // for the program's own loop
            break;
        }
        if (IsDialogMessage(hBox, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (disabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(focus)) SetFocus(focus);
}

}  // namespace

bool IsMessageBox(HWND hwnd) {
    dialog::DialogState* s = controls::StateOf<dialog::DialogState>(hwnd);
    return s && s->proc == BoxProc;
}

}  // namespace user

int16_t MessageBox(HWND hwnd, LPCSTR text, LPCSTR caption, UINT) {
    std::string c = caption ? caption : "", t = text ? text : "";
    if (platform::CurrentBackend().messageBox(c, t)) user::RunBox(user::OwnerOf(hwnd), c, t);
    return IDOK;
}
