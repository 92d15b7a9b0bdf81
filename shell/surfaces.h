// Where the renderer draws: the main window's own context and the off-screen picture.
// Made by the main window at WM_CREATE (the bitmap again at each WM_SIZE once the window
// exists) and released at WM_DESTROY.
#pragma once

#include "platform/win16.h"

extern HDC hDC;
extern HDC hMemDC;
extern HBITMAP hBitmap;
// The stock white pen, the pen of Mono, selected into hMemDC at WM_CREATE.
extern HPEN hStockWhitePen;
