// The system font: DejaVu Sans Bold found through fontconfig, rendered by FreeType
// without anti-aliasing at the size of the classic 8 x 16 system font.
#include "platform/gdi/surface.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace gdi {
namespace {

// At 11 pixels per em DejaVu Sans Bold fits a 16-pixel line and its letters average 7.8
// pixels, the nearest to the classic font's 8 (12 pixels would give 8.5, and wider labels).
constexpr int kPixelSize = 11;
constexpr int kLineHeight = 16;
constexpr const char* kFamily = "DejaVu Sans";

// A font that is not there is installed; one whose file is there but damaged is
// installed again.
[[noreturn]] void NoFont(const std::string& why, bool damaged) {
    std::fprintf(stderr,
                 "Zelph cannot start: its system font, DejaVu Sans Bold, %s.\n"
                 "%s the Debian package fonts-dejavu-core (apt-get install %sfonts-dejavu-core) "
                 "and start Zelph again.\n",
                 why.c_str(), damaged ? "Reinstall" : "Install", damaged ? "--reinstall " : "");
    std::exit(2);
}

// The file of DejaVu Sans Bold as fontconfig knows it, or "" with the reason in `why`.
std::string LookUpFontFile(std::string& why) {
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold")), FcPatternDestroy);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(nullptr, pattern.get(), &result),
                                                                  FcPatternDestroy);
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int weight = 0;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
        std::string(reinterpret_cast<char*>(family)) != kFamily ||
        FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) != FcResultMatch || weight < FC_WEIGHT_BOLD ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        why = "was not found through fontconfig";
        return "";
    }
    return reinterpret_cast<char*>(file);
}

// fontconfig is needed only for the look-up, so its state is released right after.
std::string FindFontFile(std::string& why) {
    if (!FcInit()) {
        why = "could not be looked up (fontconfig did not start)";
        return "";
    }
    std::string file = LookUpFontFile(why);
    FcFini();
    return file;
}

struct Glyph {
    int left = 0, top = 0;  // bitmap offset from the pen position on the baseline
    int width = 0, rows = 0, pitch = 0;
    int advance = 0;
    std::vector<uint8_t> bits;  // one bit per pixel, most significant first
    bool on(int x, int y) const { return bits[size_t(y) * pitch + x / 8] & (0x80 >> (x % 8)); }
};

struct LoadedFont {
    FontMetrics metrics;
    std::array<Glyph, 256> glyphs;  // Latin-1 codes
};

Glyph RenderGlyph(FT_Face face, unsigned code) {
    Glyph g;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bm.width);
    g.rows = int(bm.rows);
    g.pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
    g.advance = int(slot->advance.x >> 6);
    g.bits.resize(size_t(g.pitch) * g.rows);
    for (int y = 0; y < g.rows; ++y) {
        const uint8_t* from = bm.buffer + (bm.pitch < 0 ? (g.rows - 1 - y) : y) * g.pitch;
        std::copy_n(from, g.pitch, g.bits.data() + size_t(y) * g.pitch);
    }
    return g;
}

// The font at the system font's size, or null with the reason in `why` (and `damaged`
// set when the file is there but cannot be read as a font).
std::unique_ptr<LoadedFont> LoadFont(std::string& why, bool& damaged) {
    std::string path = FindFontFile(why);
    if (path.empty()) return nullptr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        why = "could not be read (FreeType did not start)";
        return nullptr;
    }
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_Error failed = FT_New_Face(library, path.c_str(), 0, &face)) {
        why = "is unreadable: " + path + " is not a font FreeType can read (error " + std::to_string(failed) + ")";
        damaged = true;
        return nullptr;
    }
    std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceOwner(face, FT_Done_Face);
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);

    auto font = std::make_unique<LoadedFont>();
    for (unsigned c = 32; c < 256; ++c) font->glyphs[c] = RenderGlyph(face, c);
    int ascender = int(face->size->metrics.ascender >> 6), descender = int(-face->size->metrics.descender >> 6);
    font->metrics.height = kLineHeight;
    font->metrics.ascent = ascender + (kLineHeight - ascender - descender) / 2;
    int letters = 0;
    for (unsigned c = 'a'; c <= 'z'; ++c) letters += font->glyphs[c].advance + font->glyphs[c - 32].advance;
    font->metrics.aveCharWidth = (letters + 26) / 52;
    return font;
}

const LoadedFont& Font() {
    static const std::unique_ptr<LoadedFont> font = [] {
        std::string why;
        bool damaged = false;
        std::unique_ptr<LoadedFont> loaded = LoadFont(why, damaged);
        if (!loaded) NoFont(why, damaged);
        return loaded;
    }();
    return *font;
}

const Glyph& GlyphOf(char c) { return Font().glyphs[static_cast<unsigned char>(c)]; }

}  // namespace

const FontMetrics& SystemFont() { return Font().metrics; }

int TextWidth(std::string_view text) {
    int width = 0;
    for (char c : text) width += GlyphOf(c).advance;
    return width;
}

int DrawText(Surface& s, const Rect& clip, int x, int y, std::string_view text, uint32_t colour) {
    Rect box = clip.intersect(s.bounds());
    int baseline = y + SystemFont().ascent;
    Rect drawn;
    for (char c : text) {
        const Glyph& g = GlyphOf(c);
        for (int row = 0; row < g.rows; ++row) {
            int py = baseline - g.top + row;
            if (py < box.top || py >= box.bottom) continue;
            uint32_t* line = s.row(py);
            for (int col = 0; col < g.width; ++col) {
                int px = x + g.left + col;
                if (px >= box.left && px < box.right && g.on(col, row)) {
                    line[px] = colour;
                    drawn = Union(drawn, {px, py, px + 1, py + 1});
                }
            }
        }
        x += g.advance;
    }
    if (!drawn.empty()) s.touch(drawn);
    return x;
}

}  // namespace gdi
