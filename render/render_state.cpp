// The renderer's process-wide variables (render/render.h).
#include "render/render.h"

HPEN hRedPen = 0;
HPEN hBluePen = 0;
HPEN hColorPen = 0;
HPALETTE hPal = 0;
HBRUSH hPurpleBrush = 0;
int16_t nNumFreeCols = 0;
int16_t bNotEnoughColors = 0;
// The longest diagnostic text is 40 characters ("x1=-32768 y1=-32768  x2=-32768 y2=-32768").
char debugBUF[48];
