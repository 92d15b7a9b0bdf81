// Crisp, one-colour text from a TrueType font: FreeType's monochrome rendering, no
// grey edges, so the letters fit a 16-colour picture.
#pragma once

#include "canvas.h"

#include <memory>
#include <string>
#include <string_view>

class Font {
public:
    Font(const std::string& path, int pixelSize);  // throws std::runtime_error when unusable
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int width(std::string_view text) const;  // advance width in pixels
    // Draws text with its baseline at y, its pen starting at x.
    void draw(Canvas& canvas, int x, int baselineY, std::string_view text, uint8_t index) const;
    // Draws text centred on the column centreX.
    void drawCentred(Canvas& canvas, int centreX, int baselineY, std::string_view text,
                     uint8_t index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
