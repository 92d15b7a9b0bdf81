// The Stereo pens, the Lighting palette and the Stereo background brush, and the
// slope shading pen of Lighting mode.
#include "render/render.h"
#include "shell/shell.h"
#include "shell/surfaces.h"

#include <cstdlib>

// Fills the palette block: magenta, then a ramp from near black to almost full cyan.
static void FillPaletteBlock(LOGPALETTE* pLogPal) {
    pLogPal->palVersion = 0x300;
    pLogPal->palNumEntries = WORD(nNumFreeCols);
    PALETTEENTRY* pEntry = pLogPal->palPalEntry;
    pEntry[0] = {255, 0, 255, 0};
    for (int16_t i = 1; i < nNumFreeCols; i++) {
        BYTE g = BYTE((double)i / nNumFreeCols * 255);
        pEntry[i] = {0, g, g, 0};
    }
}

// Makes hPal and selects it into hMemDC; false when the block for it can't be had.
static bool MakePalette() {
    HLOCAL hLogPal = LocalAlloc(LMEM_MOVEABLE, UINT(nNumFreeCols * 32));
    LOGPALETTE* pLogPal = hLogPal ? (LOGPALETTE*)LocalLock(hLogPal) : nullptr;
    if (!pLogPal) {
        if (hLogPal) LocalFree(hLogPal);
        return false;
    }
    FillPaletteBlock(pLogPal);
    hPal = CreatePalette(pLogPal);
    LocalUnlock(hLogPal);
    LocalFree(hLogPal);
    if (!SelectPalette(hMemDC, hPal, FALSE)) MessageBox(hWnd, "Palette Error", "DEBUG", MB_OK);
    RealizePalette(hMemDC);
    return true;
}

void InitColor() {
    hRedPen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    hBluePen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    nNumFreeCols = int16_t(GetDeviceCaps(hDC, SIZEPALETTE) - GetDeviceCaps(hDC, NUMRESERVED));
    if (nNumFreeCols < 16) bNotEnoughColors = 1;
    if (nNumFreeCols > 1 && MakePalette()) {
        hPurpleBrush = CreateSolidBrush(PALETTERGB(156, 0, 255));
    } else {
        // No usable palette (also when its block could not be had): Lighting stays off.
        if (nNumFreeCols > 1) bNotEnoughColors = 1;
        hPurpleBrush = CreateSolidBrush(RGB(255, 0, 255));
    }
    SelectObject(hMemDC, hPurpleBrush);
}

void UseColor(HDC hMemDC, int16_t y1, int16_t y2) {
    long palIndex = std::labs(long(y2) - long(y1)) * 8 + 100;
    if (palIndex > nNumFreeCols - 1) palIndex = nNumFreeCols - 1;
    hColorPen = CreatePen(PS_SOLID, 1, PALETTEINDEX(palIndex));
    HPEN hOldPen = SelectObject(hMemDC, hColorPen);
    if (hOldPen != hStockWhitePen && hOldPen != hBluePen) DeleteObject(hOldPen);
}

void ReleaseShadingPen(HPEN hOldPen) {
    if (hColorPen && hOldPen == hColorPen) {
        DeleteObject(hColorPen);
        hColorPen = 0;
    }
}

void SelectMonoPen() { ReleaseShadingPen(SelectObject(hMemDC, GetStockObject(WHITE_PEN))); }
