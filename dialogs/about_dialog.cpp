// The About dialog: the title picture and an "ok" button.
#include "dialogs/dialogs.h"
#include "resources/resource_ids.h"
#include "shell/open_dialogs.h"

BOOL ABOUTDIALOGPROC(HWND hDlg, UINT iMessage, WPARAM wParam, LPARAM) {
    switch (iMessage) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (wParam != IDC_OK) return FALSE;
        DestroyWindow(hDlg);
        bAboutDialogExists = 0;
        return TRUE;
    }
    return FALSE;
}
