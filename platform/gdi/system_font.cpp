// The system font: DejaVu Sans Bold without anti-aliasing at the size of the classic
// 8 x 16 system font, drawn from the glyph table made at build time (font_table.h).
#include "platform/gdi/font_table.h"
#include "platform/gdi/surface.h"

namespace gdi {
namespace {

// Where char is signed, byte 0xE9 would index at -23 without the cast.
const GlyphEntry& GlyphOf(char c) { return kSystemFontTable.glyphs[static_cast<unsigned char>(c)]; }

// Each glyph row takes pitch bytes, with the leftmost pixel in the high bit: x = 10 tests mask
// 0x20 of the row's second byte.
bool On(const GlyphEntry& g, int x, int y) {
    return kSystemFontTable.bits[g.offset + size_t(y) * g.pitch + x / 8] & (0x80 >> (x % 8));
}

}  // namespace

const FontMetrics& SystemFont() {
    static const FontMetrics metrics{kSystemFontTable.height, kSystemFontTable.ascent,
                                     kSystemFontTable.aveCharWidth};
    return metrics;
}

int TextWidth(std::string_view text) {
    int width = 0;
    for (char c : text) width += GlyphOf(c).advance;
    return width;
}

int DrawText(Surface& s, const Rect& clip, int x, int y, std::string_view text, uint32_t colour) {
    // The writes through line[px] are unchecked, so this box is what keeps them inside the
    // surface.
    Rect box = clip.intersect(s.bounds());
    int baseline = y + SystemFont().ascent;
    Rect drawn;
    for (char c : text) {
        const GlyphEntry& g = GlyphOf(c);
        for (int row = 0; row < g.rows; ++row) {
            // With y = 10, an ascent of 13 and g.top = 9, the glyph's first row lands at 14.
            int py = baseline - g.top + row;
            if (py < box.top || py >= box.bottom) continue;
            uint32_t* line = s.row(py);
            for (int col = 0; col < g.width; ++col) {
                int px = x + g.left + col;
                if (px >= box.left && px < box.right && On(g, col, row)) {
                    line[px] = colour;
                    drawn = Union(drawn, {px, py, px + 1, py + 1});
                }
            }
        }
        // The pen moves on for clipped glyphs too, so the result is the starting x plus
        // TextWidth(text).
        x += g.advance;
    }
    if (!drawn.empty()) s.touch(drawn);
    return x;
}

}  // namespace gdi
