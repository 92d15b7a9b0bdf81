/*
 * Turns a canvas of palette indexes into file bytes. The .bmp and .ico paths build the whole file
 * in memory and share one routine for header, palette and packed rows; the .ico path then appends
 * a one-bit mask. The PNG path instead looks up each colour and hands libpng one RGBA row at a
 * time. Sizes and offsets are written ahead of the data they describe, so they must agree with
 * what follows.
 */
#include "image_writers.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

// Low byte first, as both BMP and ICO store their numbers, whatever the byte order of the host.
void PutU16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

// Rows are padded to a multiple of 4 bytes: 200 pixels at 4 bits take 100 bytes, 16 pixels at 1
// bit take 4 rather than 2.
size_t RowBytes(int width, int bitsPerPixel) { return size_t((width * bitsPerPixel + 31) / 32) * 4; }

// BITMAPINFOHEADER, the palette and the packed bottom-up rows of the colour image.
void PutDib(std::vector<uint8_t>& out, const Canvas& canvas, int bitsPerPixel,
            const std::vector<Colour>& palette, int headerHeight, uint32_t maskBytes) {
    const size_t stride = RowBytes(canvas.width(), bitsPerPixel);
    PutU32(out, 40);
    PutU32(out, uint32_t(canvas.width()));
    // Passed apart from the canvas height because an icon declares twice its rows. A positive
    // height also means that the bottom row comes first, which the loop below follows.
    PutU32(out, uint32_t(headerHeight));
    PutU16(out, 1);
    PutU16(out, unsigned(bitsPerPixel));
    PutU32(out, 0);  // uncompressed
    PutU32(out, uint32_t(stride * canvas.height() + maskBytes));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, uint32_t(palette.size()));
    PutU32(out, 0);
    // Palette entries are stored blue first, with a fourth byte of zero.
    for (const Colour& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    const int perByte = 8 / bitsPerPixel;
    for (int y = canvas.height() - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < canvas.width(); ++x) {
            // The leftmost pixel takes the highest bits: at 4 bits x = 0 shifts by 4 and x = 1 by
            // 0, at 1 bit x = 0 shifts by 7. Masking the index keeps a too large one from spilling
            // into its neighbour.
            const int shift = 8 - bitsPerPixel * (x % perByte + 1);
            row[size_t(x / perByte)] |= uint8_t((canvas.at(x, y) & ((1 << bitsPerPixel) - 1)) << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

void WriteBmp(const std::string& path, const Canvas& canvas, int bitsPerPixel,
              const std::vector<Colour>& palette) {
    // File header, info header and 4 bytes per colour: 62 for two colours, 118 for sixteen.
    const uint32_t pixelOffset = 14 + 40 + uint32_t(palette.size()) * 4;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutU32(out, pixelOffset + uint32_t(RowBytes(canvas.width(), bitsPerPixel) * canvas.height()));
    PutU32(out, 0);
    PutU32(out, pixelOffset);
    PutDib(out, canvas, bitsPerPixel, palette, canvas.height(), 0);
    WriteFile(path, out);
}

void WriteIco(const std::string& path, const Canvas& canvas, const std::vector<Colour>& palette,
              uint8_t transparent) {
    const size_t maskStride = RowBytes(canvas.width(), 1);
    const uint32_t maskBytes = uint32_t(maskStride * canvas.height());
    std::vector<uint8_t> image;
    // The colour image is black where the mask lets the ground show through.
    Canvas colours = canvas;
    // Where the mask bit is set the screen is kept and the colour is XORed onto it, so only black
    // leaves it unchanged.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y) == transparent) colours.set(x, y, kBlack);
    // The doubled height counts colour rows and mask rows together; a 32 x 32 icon declares 64 and
    // adds 128 mask bytes.
    PutDib(image, colours, 4, palette, canvas.height() * 2, maskBytes);
    for (int y = canvas.height() - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride, 0);
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.at(x, y) == transparent) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        image.insert(image.end(), row.begin(), row.end());
    }

    std::vector<uint8_t> out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // icon
    PutU16(out, 1);  // one image
    // Width and height have one byte each in the directory; 256 wraps to 0, which the format reads
    // as 256.
    out.push_back(uint8_t(canvas.width()));
    out.push_back(uint8_t(canvas.height()));
    out.push_back(uint8_t(palette.size()));
    out.push_back(0);
    PutU16(out, 1);  // planes
    PutU16(out, 4);  // bits per pixel
    PutU32(out, uint32_t(image.size()));
    PutU32(out, 6 + 16);  // the image follows the directory
    out.insert(out.end(), image.begin(), image.end());
    WriteFile(path, out);
}

void WritePng(const std::string& path, const Canvas& canvas, const std::vector<Colour>& palette,
              int transparent, int scale) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        throw std::runtime_error("cannot encode " + path);
    }
    const int width = canvas.width() * scale, height = canvas.height() * scale;
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division repeats pixels: at scale 4, output columns 0 to 3 all read canvas
            // column 0.
            const uint8_t index = canvas.at(x / scale, y / scale);
            // Tested before the palette lookup, since the transparent index may lie past the
            // palette's end. An index is never negative, so -1 matches no pixel.
            const bool clear = index == transparent;
            const Colour c = clear ? Colour{0, 0, 0} : palette[index];
            png_byte* px = &row[size_t(x) * 4];
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            px[3] = clear ? 0 : 255;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}
