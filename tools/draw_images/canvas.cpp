/*
 * Holds a picture as one palette index per pixel, row after row from the top. Lines are rounded to
 * whole pixels and clipped pixel by pixel, and the fill reads back the outline already drawn, so
 * the outline must come first.
 */
#include "canvas.h"

#include <cmath>
#include <cstdlib>

const std::vector<Colour> kVgaPalette = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
const std::vector<Colour> kMonoPalette = {{0, 0, 0}, {255, 255, 255}};

Canvas::Canvas(int width, int height, uint8_t fill)
    : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

void Canvas::set(int x, int y, uint8_t index) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[size_t(y) * width_ + x] = index;
}

void Canvas::line(Point a, Point b, uint8_t index) {
    int x0 = int(std::lround(a.x)), y0 = int(std::lround(a.y));
    const int x1 = int(std::lround(b.x)), y1 = int(std::lround(b.y));
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // dy is negated, so err weighs both axes at once: (0,0) to (4,2) starts at 2 and visits (1,1),
    // (2,1) and (3,2).
    int err = dx + dy;
    for (;;) {
        set(x0, y0, index);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void Canvas::fillInside(uint8_t outline, uint8_t fill) {
    for (int y = 0; y < height_; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < width_; ++x)
            if (at(x, y) == outline) {
                if (first < 0) first = x;
                last = x;
            }
        // Outline at 3 and 9 fills 4 to 8; a row without outline keeps -1 for both and fills
        // nothing.
        for (int x = first + 1; x < last; ++x)
            if (at(x, y) != outline) set(x, y, fill);
    }
}
