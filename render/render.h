// Rendering: the perspective wire grid, and the pens, palette and brush of the three
// display modes. It draws frame next of the grid (sim/sim.h) as the view says
// (render/view.h) into the main window's surfaces (shell/surfaces.h).
#pragma once

#include "platform/win16.h"

// The pens of Stereo, the palette of Lighting and the Stereo background brush: made by
// InitColor while the main window is created, deleted by the main window when it is
// destroyed. hColorPen is the shading pen UseColor made last.
extern HPEN hRedPen;
extern HPEN hBluePen;
extern HPEN hColorPen;
extern HPALETTE hPal;
extern HBRUSH hPurpleBrush;

// Palette entries the display leaves free, and whether they are too few for Lighting:
// set by InitColor; the Display dialog refuses Lighting while bNotEnoughColors is set.
extern int16_t nNumFreeCols;
extern int16_t bNotEnoughColors;

// The text DrawLine writes on the window when a line cannot be drawn.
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
