// The About dialog: the title picture and an "ok" button.
#include "dialogs/dialogs.h"
#include "shell/shell.h"

BOOL ABOUTDIALOGPROC(HWND hDlg, UINT iMessage, WPARAM wParam, LPARAM) {
    switch (iMessage) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (wParam != 103) return FALSE;
        DestroyWindow(hDlg);
        bAboutDialogExists = 0;
        return TRUE;
    }
    return FALSE;
}
