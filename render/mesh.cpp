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

// The nodes of two neighbouring rows on the screen, by row parity, each projected once a
// frame: sxNode from each eye (0 the single or red view at -PD, 1 the blue view at +PD)
// and syNode, which has no eye offset. Mesh sizes are 3..100.
static int16_t sxNode[2][2][100];
static int16_t syNode[2][100];

// Projects the live nodes of row r (never row fd); the blue view's sx only in Stereo.
static void ProjectRow(int16_t r) {
    int16_t k = r & 1;
    for (int16_t c = 0; c <= numCols - 2; c++) {
        sxNode[k][0][c] = ProjectX(r, c, int16_t(-PD));
        if (bStereo) sxNode[k][1][c] = ProjectX(r, c, PD);
        syNode[k][c] = ProjectY(r, c);
    }
}

// The segment from node (r1, c1) to node (r2, c2), both ends seen from the same eye.
static void DrawSegment(int16_t r1, int16_t c1, int16_t r2, int16_t c2, int16_t eye) {
    DrawLine(hMemDC, sxNode[r1 & 1][eye][c1], syNode[r1 & 1][c1], sxNode[r2 & 1][eye][c2], syNode[r2 & 1][c2]);
}

// Draws a segment in the current mode; `visible` is false when it touches row fd.
static void DrawModeSegment(int16_t r1, int16_t c1, int16_t r2, int16_t c2, bool visible) {
    if (bStereo) {
        ReleaseShadingPen(SelectObject(hMemDC, hRedPen));
        if (visible) DrawSegment(r1, c1, r2, c2, 0);
        SelectObject(hMemDC, hBluePen);
        if (visible) DrawSegment(r1, c1, r2, c2, 1);
    } else if (visible) {
        DrawSegment(r1, c1, r2, c2, 0);
    }
}

void PlotMeshPosition() {
    if (fd != 0) ProjectRow(0);
    for (int16_t r = 0; r <= numRows - 2; r++) {
        // Row r + 1 is needed by the column segments and, for the last row, by the
        // shading, which reads the spare row.
        if (r + 1 != fd && (r + 1 <= numRows - 2 || bColor)) ProjectRow(int16_t(r + 1));
        int16_t k = r & 1;
        for (int16_t c = 0; c <= numCols - 2; c++) {
            if (bColor && r != fd && r + 1 != fd) UseColor(hMemDC, syNode[k][c], syNode[k ^ 1][c]);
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
