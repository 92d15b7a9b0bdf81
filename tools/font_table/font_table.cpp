// Writes the system font table (platform/gdi/system_font_table.cpp): DejaVu Sans Bold
// rendered by FreeType without anti-aliasing at the size of the classic 8 x 16 system font.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// At 11 pixels per em DejaVu Sans Bold fits a 16-pixel line and its letters average 7.8
// pixels, the nearest to the classic font's 8 (12 pixels would give 8.5, and wider labels).
constexpr int kPixelSize = 11;
// Goes into the table as the height of a line, and the baseline is placed by it; it does not scale
// the glyphs, which kPixelSize does.
constexpr int kLineHeight = 16;

// The glyphs are DejaVu Sans Bold's, drawn by FreeType: the table carries the font's
// copyright and licence, as Debian's fonts-dejavu-core gives them.
constexpr const char* kFontNotice = R"(The glyphs of this table are rendered from DejaVu Sans Bold (fonts-dejavu-core,
https://dejavu-fonts.github.io/), and are under the font's own licence:

Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved.
Bitstream Vera is a trademark of Bitstream, Inc.
DejaVu changes are in public domain.

Permission is hereby granted, free of charge, to any person obtaining a copy
of the fonts accompanying this license ("Fonts") and associated
documentation files (the "Font Software"), to reproduce and distribute the
Font Software, including without limitation the rights to use, copy, merge,
publish, distribute, and/or sell copies of the Font Software, and to permit
persons to whom the Font Software is furnished to do so, subject to the
following conditions:

The above copyright and trademark notices and this permission notice shall
be included in all copies of one or more of the Font Software typefaces.

The Font Software may be modified, altered, or added to, and in particular
the designs of glyphs or characters in the Fonts may be modified and
additional glyphs or characters may be added to the Fonts, only if the fonts
are renamed to names not containing either the words "Bitstream" or the word
"Vera".

This License becomes null and void to the extent applicable to Fonts or Font
Software that has been modified and is distributed under the "Bitstream
Vera" names.

The Font Software may be sold as part of a larger software package but no
copy of one or more of the Font Software typefaces may be sold by itself.

THE FONT SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS
OR IMPLIED, INCLUDING BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT OF COPYRIGHT, PATENT,
TRADEMARK, OR OTHER RIGHT. IN NO EVENT SHALL BITSTREAM OR THE GNOME
FOUNDATION BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, INCLUDING
ANY GENERAL, SPECIAL, INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES,
WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF
THE USE OR INABILITY TO USE THE FONT SOFTWARE OR FROM OTHER DEALINGS IN THE
FONT SOFTWARE.

Except as contained in this notice, the names of Gnome, the Gnome
Foundation, and Bitstream Inc., shall not be used in advertising or
otherwise to promote the sale, use or other dealings in this Font Software
without prior written authorization from the Gnome Foundation or Bitstream
Inc., respectively. For further information, contact: fonts at gnome dot
org.)";

// The text as comment lines.
std::string Commented(const std::string& text) {
    // An empty line becomes a bare "//", with no trailing space. The last line gets its newline
    // even when the text ends without one, so whatever follows starts on a line of its own.
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out += line.empty() ? "//\n" : "// " + line + "\n";
    return out;
}

// One character's bitmap and placement, in whole pixels except pitch, which is the bytes per row;
// bits holds rows * pitch bytes. The all-zero default serves as the blank glyph.
struct Glyph {
    int left = 0, top = 0, width = 0, rows = 0, pitch = 0, advance = 0;
    std::vector<unsigned char> bits;
};

// Copies the glyph out of the face's slot, because the next load overwrites it and Table needs all
// the glyphs together. A failed load gives the blank glyph rather than an error, so the table
// keeps an entry for that code.
Glyph Render(FT_Face face, unsigned code) {
    Glyph g;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bm.width);
    g.rows = int(bm.rows);
    // Stored without its sign, so a reader of the table steps forward from row to row.
    g.pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
    g.advance = int(slot->advance.x >> 6);
    for (int y = 0; y < g.rows; ++y) {
        // With a negative pitch the rows are taken in reverse: of 10 rows, row 0 is read from
        // place 9. The padding bits at the end of a row are copied along, as whole bytes.
        const unsigned char* from = bm.buffer + (bm.pitch < 0 ? (g.rows - 1 - y) : y) * g.pitch;
        g.bits.insert(g.bits.end(), from, from + g.pitch);
    }
    return g;
}

// Builds the whole source text in memory: it renders the glyphs, measures the font, lays out the
// entries and the bitmap bytes, then joins the parts. The face must already have its pixel size,
// since both the glyphs and the metrics depend on it.
std::string Table(FT_Face face) {
    // Codes 0 to 31 are never rendered and stay blank, but they keep their places so that a
    // character code is directly the index of its entry.
    std::vector<Glyph> glyphs(256);
    for (unsigned c = 32; c < 256; ++c) glyphs[c] = Render(face, c);
    const int ascender = int(face->size->metrics.ascender >> 6);
    // FreeType gives the descender as a negative number of 1/64 pixels, so -192 becomes a depth of
    // 3.
    const int descender = int(-face->size->metrics.descender >> 6);
    int letters = 0;
    // In ASCII a capital lies 32 below its small letter, so this sums the advances of 52 letters
    // for the average width.
    for (unsigned c = 'a'; c <= 'z'; ++c) letters += glyphs[c].advance + glyphs[c - 32].advance;

    // Two streams are filled in one pass, because the bytes come before the entries in the output
    // while an entry needs the offset its bytes start at.
    std::ostringstream entries, bits;
    size_t offset = 0;
    for (unsigned c = 0; c < 256; ++c) {
        const Glyph& g = glyphs[c];
        // The offset is written before this glyph's bytes are counted. A glyph without bytes gets
        // the offset of the next one, harmless with zero rows.
        entries << "        {" << g.left << ", " << g.top << ", " << g.width << ", " << g.rows << ", " << g.pitch
                << ", " << g.advance << ", " << offset << "},  // " << c << "\n";
        // Starts a new line at offsets 0, 16, 32 and so on. The int cast prints the byte as a
        // number; an unsigned char would go out as a character.
        for (unsigned char b : g.bits) bits << (offset++ % 16 ? " " : "\n    ") << int(b) << ",";
    }
    std::ostringstream out;
    // The baseline is the ascender plus half the spare height: with ascender 11 and descender 3, 2
    // of the 16 rows are spare and it falls at 12. Adding 26, half of 52, rounds the average width
    // to the nearest: a sum of 406 gives 432 / 52 = 8, where plain division would give 7.
    out << "// Generated by tools/font_table (cmake --build build --target font_table) from\n"
        << "// DejaVu Sans Bold at " << kPixelSize << " pixels per em; not edited by hand.\n//\n"
        << Commented(kFontNotice)
        << "#include \"platform/gdi/font_table.h\"\n\nnamespace gdi {\nnamespace {\n"
        << "const uint8_t kBits[] = {" << bits.str() << "\n};\n}  // namespace\n\n"
        << "const FontTable kSystemFontTable = {\n    " << kLineHeight << ", "
        << ascender + (kLineHeight - ascender - descender) / 2 << ", " << (letters + 26) / 52 << ",\n    {\n"
        << entries.str() << "    },\n    kBits,\n};\n\n}  // namespace gdi\n";
    return out.str();
}

}  // namespace

// Returns 2 for wrong arguments and 1 when FreeType, the font or the output fails, so a build step
// can stop on it.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: font_table FONT_FILE OUTPUT_CPP\n");
        return 2;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "font_table: FreeType cannot start\n");
        return 1;
    }
    // Declared before faceOwner and so destroyed after it: the face has to be released while its
    // library still exists.
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "font_table: cannot read the font %s (Debian's fonts-dejavu-core has it)\n", argv[1]);
        return 1;
    }
    std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceOwner(face, FT_Done_Face);
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    // Opened only after the font has loaded, so a wrong font path leaves an existing output
    // untouched. Binary mode keeps the line ends as plain newlines on every platform.
    std::ofstream out(argv[2], std::ios::binary);
    out << Table(face);
    // Flushing here brings out write errors while they can still change the exit status; the
    // destructor would swallow them. A file that could not be opened is caught here as well.
    if (!out.flush()) {
        std::fprintf(stderr, "font_table: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
