// An indexed-colour picture and the few drawing operations the program's images need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Colour {
    uint8_t r, g, b;
};

// The 16 colours of the classic VGA palette, in their usual order.
enum Vga : uint8_t {
    kBlack, kDarkRed, kDarkGreen, kOlive, kNavy, kPurple, kTeal, kLightGrey,
    kDarkGrey, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite,
};
extern const std::vector<Colour> kVgaPalette;
// The two colours of a monochrome picture.
enum Mono : uint8_t { kMonoBlack, kMonoWhite };
extern const std::vector<Colour> kMonoPalette;

struct Point {
    double x, y;
};

class Canvas {
public:
    Canvas(int width, int height, uint8_t fill);

    int width() const { return width_; }
    int height() const { return height_; }
    uint8_t at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    void set(int x, int y, uint8_t index);  // ignores points outside

    // A one-pixel line including both end points.
    void line(Point a, Point b, uint8_t index);
    // Fills each row between its first and last pixel of the outline colour, so that a
    // convex shape drawn as lines gets a fill that meets its outline exactly.
    void fillInside(uint8_t outline, uint8_t fill);

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};
