// The application shell: start-up, the message loop and the main window.
#pragma once

#include "platform/win16.h"

// Set by WinMain: the instance, and the main window once CreateWindow returns (so hWnd
// is still 0 while the window handles WM_CREATE). gszAppName is the class, caption,
// menu and icon name.
extern HINSTANCE ghInstance;
extern HWND hWnd;
extern const char gszAppName[];

// The main window's menu, fetched at WM_CREATE, for the check marks of the models.
extern HMENU hMenu;

// Set by the main window: created at the end of WM_CREATE, running by the first Run.
// The message loop runs a frame whenever its queue is empty and both are set.
extern int16_t created;
extern int16_t running;

// Pan anchor: the pointer position at the last pan step; the main window's own.
extern int16_t lastx;
extern int16_t lasty;

LRESULT WNDPROC(HWND hWnd, UINT iMessage, WPARAM wParam, LPARAM lParam);
