// The shell's process-wide variables: those of shell/shell.h, shell/surfaces.h and
// shell/open_dialogs.h.
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "shell/surfaces.h"

// Holds the state that shows the message loop what the window procedure has created, started or
// opened.
HINSTANCE ghInstance = 0;
HWND hWnd = 0;
const char gszAppName[] = "ZELPH";
HMENU hMenu = 0;
int16_t created = 0;
int16_t running = 0;
int16_t lastx = 0;
int16_t lasty = 0;

HDC hDC = 0;
HDC hMemDC = 0;
// Stays selected in hMemDC, so a resize selects the replacement before deleting this one.
HBITMAP hBitmap = 0;
HPEN hStockWhitePen = 0;

DLGPROC lpfnPhysicsDialogProc = nullptr;
DLGPROC lpfnDisplayDialogProc = nullptr;
DLGPROC lpfnAboutDialogProc = nullptr;
HWND hPhysicsDlg = 0;
HWND hDisplayDlg = 0;
HWND hAboutDlg = 0;
// These flags, not the handles above, decide whether a dialog counts as open.
int16_t bPhysicsDialogExists = 0;
int16_t bDisplayDialogExists = 0;
int16_t bAboutDialogExists = 0;
