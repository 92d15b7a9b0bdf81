// The dialog manager's own view of dialogs: making one from a template, telling a
// dialog window from others, finding one by caption, and where its focus goes.
#pragma once

#include "platform/win16.h"
#include "platform/user/window.h"

#include <string>
#include <string_view>

namespace user::dialog {

// A dialog window's state: the program's dialog procedure and the template it was made from.
struct DialogState : WindowExtra {
    DLGPROC proc = nullptr;
    std::string templateName;
};

bool IsDialog(HWND hwnd);

// A modeless dialog from a template: a top-level window owned by `owner` with its
// client area at the template point of the owner's client area, its controls in
// template order (those of classes that don't exist are left out), WM_INITDIALOG, the
// focus, and shown when the template says WS_VISIBLE. 0 when the dialog procedure
// destroyed it while it was being made.
HWND CreateDialogFromTemplate(const DialogResource& dialog, HWND owner, HINSTANCE instance, DLGPROC proc);

// Controls the keyboard can give the focus to: visible and enabled, and saying in
// WM_GETDLGCODE that they use keys (buttons, or controls that want keys).
bool TakesFocus(HWND control);
// Where the focus goes when a dialog opens: its first visible, enabled WS_TABSTOP control,
// or else the first control that takes the focus; 0 when there is none.
HWND FirstFocusControl(HWND dlg);

}  // namespace user::dialog
