// Writes a canvas as the file formats the program embeds: an uncompressed .bmp, a
// one-image .ico with its transparency mask, and an RGBA .png.
#pragma once

#include "canvas.h"

#include <string>
#include <vector>

// A bottom-up .bmp of 1 or 4 bits per pixel with the given palette.
void WriteBmp(const std::string& path, const Canvas& canvas, int bitsPerPixel,
              const std::vector<Colour>& palette);
// A .ico with one 4-bit image; pixels of colour `transparent` are masked out.
void WriteIco(const std::string& path, const Canvas& canvas, const std::vector<Colour>& palette,
              uint8_t transparent);
// An RGBA .png, each pixel repeated scale times both ways; pixels of colour `transparent`
// get alpha 0 (-1 for none).
void WritePng(const std::string& path, const Canvas& canvas, const std::vector<Colour>& palette,
              int transparent, int scale);
