// The system font as a table of one-bit glyphs, drawn at build time by tools/font_table
// from DejaVu Sans Bold, so every build draws the same text without a font at run time.
#pragma once

#include <cstdint>

namespace gdi {

struct GlyphEntry {
    int8_t left, top;        // bitmap offset from the pen position on the baseline
    uint8_t width, rows;     // bitmap size in pixels
    uint8_t pitch, advance;  // bytes per bitmap row; pen advance in pixels
    uint16_t offset;         // first byte of the bitmap in kSystemFontBits
};

struct FontTable {
    int height, ascent, aveCharWidth;
    GlyphEntry glyphs[256];  // Latin-1 codes; below 32 empty
    const uint8_t* bits;     // rows of every glyph, most significant bit first
};

extern const FontTable kSystemFontTable;

}  // namespace gdi
