/*
 * Turns a string into set pixels of a Canvas: a character is rendered into the face's one glyph
 * slot, the set bits of its bitmap become pixels, and the pen moves on by the glyph's advance.
 * Measuring and drawing share the same loader and skip the same characters, so their advances
 * agree. A load overwrites the slot, so a glyph must be used up before the next one, and even the
 * const methods change the shared face.
 */
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        // The face goes first because it belongs to the library. The null tests matter when Font's
        // constructor throws halfway, since impl_ is destroyed then too.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // Loads and renders one character in monochrome; false when the font lacks it.
    bool load(char c) const {
        // Without the cast a signed char such as 0xE9 would turn into a huge character code. Each
        // byte counts as one character, so UTF-8 sequences are not joined.
        return FT_Load_Char(face, static_cast<unsigned char>(c),
                            FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0;
    }
};

Font::Font(const std::string& path, int pixelSize) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType cannot start");
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0)
        throw std::runtime_error("cannot open the font " + path);
    if (FT_Set_Pixel_Sizes(impl_->face, 0, pixelSize) != 0)
        throw std::runtime_error("the font " + path + " has no size " + std::to_string(pixelSize));
}

Font::~Font() = default;

int Font::width(std::string_view text) const {
    long advance = 0;
    for (char c : text)
        if (impl_->load(c)) advance += impl_->face->glyph->advance.x;
    // Advances are in 1/64 pixel; summing first and shifting once drops only the last fraction.
    return int(advance >> 6);
}

void Font::draw(Canvas& canvas, int x, int baselineY, std::string_view text, uint8_t index) const {
    long penX = long(x) << 6;
    for (char c : text) {
        if (!impl_->load(c)) continue;
        const FT_GlyphSlot glyph = impl_->face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = int(penX >> 6) + glyph->bitmap_left;
        // bitmap_top counts upward from the baseline while rows count downward: baseline 20 and
        // top 9 start at row 11.
        const int top = baselineY - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* bits = bitmap.buffer + long(row) * bitmap.pitch;
            // The leftmost pixel is the highest bit: column 10 is bit 0x20 of byte 1.
            for (unsigned col = 0; col < bitmap.width; ++col)
                if (bits[col / 8] & (0x80 >> (col % 8))) canvas.set(left + int(col), top + int(row), index);
        }
        penX += glyph->advance.x;
    }
}

void Font::drawCentred(Canvas& canvas, int centreX, int baselineY, std::string_view text,
                       uint8_t index) const {
    draw(canvas, centreX - width(text) / 2, baselineY, text, index);
}
