// The application shell: start-up, the message loop and the main window.
#pragma once

#include "platform/win16.h"

extern HINSTANCE ghInstance;
extern HWND hWnd;
extern const char gszAppName[];

// The main window's drawing surfaces and menu.
extern HDC hDC;
extern HDC hMemDC;
extern HBITMAP hBitmap;
extern HMENU hMenu;
extern HPEN hStockWhitePen;

// Pan anchor.
extern int16_t lastx;
extern int16_t lasty;

// The modeless dialogs.
extern DLGPROC lpfnPhysicsDialogProc;
extern DLGPROC lpfnDisplayDialogProc;
extern DLGPROC lpfnAboutDialogProc;
extern HWND hPhysicsDlg;
extern HWND hDisplayDlg;
extern HWND hAboutDlg;
extern int16_t bPhysicsDialogExists;
extern int16_t bDisplayDialogExists;
extern int16_t bAboutDialogExists;

LRESULT WNDPROC(HWND hWnd, UINT iMessage, WPARAM wParam, LPARAM lParam);
