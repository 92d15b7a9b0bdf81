// The corner points of a plane of cells seen in perspective, the way the program draws
// its mesh: the near edge at the bottom, the plane narrowing toward the top.
#pragma once

#include "canvas.h"

#include <vector>

struct PlaneView {
    int columns, rows;          // cells across and deep
    double nearLeft, nearRight; // x of the near (bottom) edge's ends
    double nearY, farY;         // y of the near and the far edge
    double farWidth;            // width of the far edge, centred over the near one
};

// points[r][c] for r = 0 (far) .. rows, c = 0 (left) .. columns.
std::vector<std::vector<Point>> GridPoints(const PlaneView& view);

// Draws every line between neighbouring grid points; with inner only, leaves the outline out.
void DrawGridLines(Canvas& canvas, const std::vector<std::vector<Point>>& points, uint8_t index,
                   bool innerOnly);
