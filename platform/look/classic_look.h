// The classic look of controls: its colours and the pieces controls are drawn from
// (outlines, bevels, arrows, marks, inverted dotted focus rectangles), drawn into a control's
// part of a top-level surface.
#pragma once

#include "platform/gdi/surface.h"

#include <string_view>

namespace look {

inline constexpr uint32_t kFace = gdi::Rgb(192, 192, 192);
inline constexpr uint32_t kShadow = gdi::Rgb(128, 128, 128);
inline constexpr uint32_t kHighlight = gdi::Rgb(255, 255, 255);
inline constexpr uint32_t kWindow = gdi::Rgb(255, 255, 255);
inline constexpr uint32_t kFrame = gdi::Rgb(0, 0, 0);
inline constexpr uint32_t kText = gdi::Rgb(0, 0, 0);
inline constexpr uint32_t kGrayText = gdi::Rgb(128, 128, 128);

// A control's drawing area: its rectangle in the surface, drawn only within the clip.
// Coordinates given to it are the control's own, (0, 0) at its top left corner.
class Canvas {
public:
    Canvas(gdi::Surface& surface, const gdi::Rect& area, const gdi::Rect& clip);
    int width() const { return area_.width(); }
    int height() const { return area_.height(); }
    gdi::Rect bounds() const { return {0, 0, width(), height()}; }
    // The same canvas drawing only within r (in its own coordinates).
    Canvas within(const gdi::Rect& r) const;

    void fill(const gdi::Rect& r, uint32_t colour);
    void pixel(int x, int y, uint32_t colour);
    void invert(int x, int y);  // the pixel's colour turned into its opposite
    void hline(int x1, int x2, int y, uint32_t colour);  // x1 .. x2 - 1
    void vline(int x, int y1, int y2, uint32_t colour);  // y1 .. y2 - 1
    // The system font with the top of its line at y; returns the x after the text.
    int text(int x, int y, std::string_view s, uint32_t colour);
    void picture(const gdi::Surface& picture, int x, int y);

private:
    gdi::Rect toSurface(const gdi::Rect& r) const;
    gdi::Surface& surface_;
    gdi::Rect area_;
    gdi::Rect clip_;
};

// A one-pixel outline on the rectangle's edge.
void Outline(Canvas& c, const gdi::Rect& r, uint32_t colour);
// Rings of `thickness` pixels just inside r: one colour on top and left, one on bottom and right.
void Bevel(Canvas& c, const gdi::Rect& r, int thickness, uint32_t topLeft, uint32_t bottomRight);
// A raised box: black outline, one-pixel bevel and face; pressed, the face sits flat
// with a shadow on top and left. Returns the inside of the bevel.
gdi::Rect RaisedBox(Canvas& c, const gdi::Rect& r, bool pressed);
// A push button's outline (corner pixels left out; two pixels thick for the default
// button), its two-pixel bevel (inverted while pressed) and face. Returns the face.
gdi::Rect PushButtonFrame(Canvas& c, const gdi::Rect& r, bool pressed, bool isDefault);
// The dotted focus rectangle: every other pixel of the edge inverted, so that it shows on
// light and dark grounds alike, and drawing it twice takes it away.
void FocusRect(Canvas& c, const gdi::Rect& r);

enum class Direction { Up, Down, Left, Right };
// A solid triangle pointing that way, centred in r.
void ArrowMark(Canvas& c, const gdi::Rect& r, Direction d, uint32_t colour);
// The two diagonals of a square box (a check box's X).
void CrossMark(Canvas& c, const gdi::Rect& box, uint32_t colour);
// A diamond of the given size with its top left corner at (x, y): outline and inside.
void Diamond(Canvas& c, int x, int y, int size, uint32_t outline, uint32_t inside);

// Where a single line of text goes when centred in r.
gdi::Rect CentredText(const gdi::Rect& r, std::string_view text);
// r grown (or shrunk, for negative amounts) on every side.
gdi::Rect Inflate(const gdi::Rect& r, int dx, int dy);

}  // namespace look
