// The shell's process-wide variables.
#include "shell/shell.h"

HINSTANCE ghInstance = 0;
HWND hWnd = 0;
const char gszAppName[] = "ZELPH";

HDC hDC = 0;
HDC hMemDC = 0;
HBITMAP hBitmap = 0;
HMENU hMenu = 0;
HPEN hStockWhitePen = 0;

int16_t lastx = 0;
int16_t lasty = 0;

DLGPROC lpfnPhysicsDialogProc = nullptr;
DLGPROC lpfnDisplayDialogProc = nullptr;
DLGPROC lpfnAboutDialogProc = nullptr;
HWND hPhysicsDlg = 0;
HWND hDisplayDlg = 0;
HWND hAboutDlg = 0;
int16_t bPhysicsDialogExists = 0;
int16_t bDisplayDialogExists = 0;
int16_t bAboutDialogExists = 0;
