// The perspective wire grid: projects every node of frame `next`, draws the grid into
// hMemDC, flips the frames, presents the picture on hDC and clears hMemDC.
#include "render/render.h"
#include "render/view.h"
#include "shell/surfaces.h"
#include "sim/sim.h"
#include "sim/truncate.h"

static int16_t NodeValue(int16_t r, int16_t c) { return pPos[next * numRows * numCols + r * numCols + c]; }

// A projected coordinate stays below 2^22 in size (16-bit world values times fd <= 100,
// over fd - r, which is never 0: no row at depth fd is projected), so the quick
// conversion is exact.
static int16_t ProjectX(int16_t r, int16_t c, int16_t E) {
    int16_t X = int16_t(gap * c + 20 + px);
    int16_t halfW = int16_t(scrnWidth / 2);
    return TruncLow16InRange(E - (double(E) - X) * fd / (fd - r) + halfW);
}

static int16_t ProjectY(int16_t r, int16_t c) {
    int16_t Y = int16_t(NodeValue(r, c) + gap * r + 50 + py);
    int16_t halfH = int16_t(scrnHeight / 2);
    return TruncLow16InRange(double(fd) * Y / (fd - r) + halfH);
}

// The segment from node (r1, c1) to node (r2, c2), both ends seen from eye offset E.
static void DrawSegment(int16_t r1, int16_t c1, int16_t r2, int16_t c2, int16_t E) {
    DrawLine(hMemDC, ProjectX(r1, c1, E), ProjectY(r1, c1), ProjectX(r2, c2, E), ProjectY(r2, c2));
}

// Draws a segment in the current mode; `visible` is false when it touches row fd.
static void DrawModeSegment(int16_t r1, int16_t c1, int16_t r2, int16_t c2, bool visible) {
    if (bStereo) {
        ReleaseShadingPen(SelectObject(hMemDC, hRedPen));
        if (visible) DrawSegment(r1, c1, r2, c2, int16_t(-PD));
        SelectObject(hMemDC, hBluePen);
        if (visible) DrawSegment(r1, c1, r2, c2, PD);
    } else if (visible) {
        DrawSegment(r1, c1, r2, c2, int16_t(-PD));
    }
}

void PlotMeshPosition() {
    for (int16_t r = 0; r <= numRows - 2; r++) {
        for (int16_t c = 0; c <= numCols - 2; c++) {
            if (bColor && r != fd && r + 1 != fd) UseColor(hMemDC, ProjectY(r, c), ProjectY(int16_t(r + 1), c));
            if (c != numCols - 2) DrawModeSegment(r, c, r, int16_t(c + 1), r != fd);
            if (r != numRows - 2) DrawModeSegment(r, c, int16_t(r + 1), c, r != fd && r + 1 != fd);
        }
    }
    cur ^= 1;
    next ^= 1;
    BitBlt(hDC, 0, 0, scrnWidth, scrnHeight, hMemDC, 0, 0, SRCCOPY);
    if (bStereo)
        Rectangle(hMemDC, 0, 0, scrnWidth, scrnHeight);
    else
        BitBlt(hMemDC, 0, 0, scrnWidth, scrnHeight, 0, 0, 0, BLACKNESS);
}

void DrawLine(HDC hMemDC, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    MoveTo(hMemDC, x1, y1);
    if (!LineTo(hMemDC, x2, y2)) {
        int16_t n = wsprintf(debugBUF, "x1=%d y1=%d  x2=%d y2=%d", x1, y1, x2, y2);
        TextOut(hDC, 10, 10, debugBUF, n);
    }
}
