// Rendering: the perspective wire grid, and the pens, palette and brush of the three
// display modes.
#pragma once

#include "platform/win16.h"

extern HPEN hRedPen;
extern HPEN hBluePen;
extern HPEN hColorPen;
extern HPALETTE hPal;
extern HBRUSH hPurpleBrush;
extern int16_t nNumFreeCols;
extern int16_t bNotEnoughColors;
extern char debugBUF[];

void InitColor();
void UseColor(HDC hMemDC, int16_t y1, int16_t y2);
void PlotMeshPosition();
void DrawLine(HDC hMemDC, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// A shading pen displaced from hMemDC by another pen is deleted here and hColorPen
// forgotten, so changing modes leaks no pens.
void ReleaseShadingPen(HPEN hOldPen);
// The Mono choice: the stock white pen into hMemDC, releasing a shading pen it displaces.
void SelectMonoPen();
