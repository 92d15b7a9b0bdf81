// Decoders for the image files the program carries as resources: .bmp bitmaps and
// .ico icons. They take any bytes: a file they cannot read gives false and a message
// naming what was wrong; nothing is read outside the given bytes.
#pragma once

#include "platform/gdi/surface.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gdi {

// An uncompressed .bmp of 1, 4, 8, 24 or 32 bits per pixel, bottom-up or top-down, into
// out as 0x00RRGGBB pixels. out is left untouched on failure.
bool DecodeBmp(const unsigned char* data, size_t size, Surface& out, std::string& error);

// The first image of an .ico (1, 4, 8, 24 or 32 bits per pixel with its AND mask) as
// 0xAARRGGBB pixels, row by row from the top: alpha 0 where the mask (or, for a 32-bit
// image, its alpha channel) makes the icon see-through, 255 elsewhere.
bool DecodeIco(const unsigned char* data, size_t size, int& width, int& height,
               std::vector<uint32_t>& argb, std::string& error);

}  // namespace gdi
