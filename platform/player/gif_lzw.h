// The LZW compression of a GIF image, for pixels that may be written with either of two
// indices (a see-through pixel over an unchanged one may also repeat its own colour):
// the compressor picks, pixel by pixel, the index that continues its current string.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

struct GifPixel {
    uint8_t index;        // the index to write
    int16_t other = -1;   // another index that shows the same, or -1
};

// The image's code stream as the data sub-blocks of a GIF file (each a length byte and
// up to 255 bytes), for indices of `minCodeSize` bits (2 to 8).
std::vector<std::vector<uint8_t>> CompressGifImage(const std::vector<GifPixel>& pixels, int minCodeSize);

}  // namespace host
