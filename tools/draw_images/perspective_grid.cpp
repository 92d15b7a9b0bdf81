#include "perspective_grid.h"

std::vector<std::vector<Point>> GridPoints(const PlaneView& view) {
    // Depth runs from 1 at the near edge to nearWidth / farWidth at the far one; the
    // screen scale is its reciprocal, so equal steps in depth crowd toward the top.
    const double nearWidth = view.nearRight - view.nearLeft;
    const double k = view.farWidth / nearWidth;
    const double horizonY = (view.farY - k * view.nearY) / (1 - k);
    const double centreX = (view.nearLeft + view.nearRight) / 2;
    std::vector<std::vector<Point>> points(view.rows + 1, std::vector<Point>(view.columns + 1));
    for (int r = 0; r <= view.rows; ++r) {
        const double depth = 1 + (1 / k - 1) * double(view.rows - r) / view.rows;
        const double scale = 1 / depth;
        const double y = horizonY + (view.nearY - horizonY) * scale;
        for (int c = 0; c <= view.columns; ++c) {
            const double nearX = view.nearLeft + nearWidth * c / view.columns;
            points[r][c] = {centreX + (nearX - centreX) * scale, y};
        }
    }
    return points;
}

void DrawGridLines(Canvas& canvas, const std::vector<std::vector<Point>>& points, uint8_t index,
                   bool innerOnly) {
    // Segment by segment through the grid points, so that crossing lines meet exactly.
    const size_t rows = points.size() - 1, columns = points.front().size() - 1;
    for (size_t r = 0; r <= rows; ++r) {
        if (innerOnly && (r == 0 || r == rows)) continue;
        for (size_t c = 0; c < columns; ++c) canvas.line(points[r][c], points[r][c + 1], index);
    }
    for (size_t c = 0; c <= columns; ++c) {
        if (innerOnly && (c == 0 || c == columns)) continue;
        for (size_t r = 0; r < rows; ++r) canvas.line(points[r][c], points[r + 1][c], index);
    }
}
