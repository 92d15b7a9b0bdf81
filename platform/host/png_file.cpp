/*
 * Saves a surface, or the part of an area that lies within it, as an RGB PNG. WritePng clips the
 * area, opens an OutputFile, has RgbRows copy the pixels into packed bytes and passes these to
 * Encode, which drives libpng. The file is committed only after the encoding succeeded; on an
 * earlier return OutputFile's destructor drops the unfinished file. Errors from libpng come back
 * by longjmp with their message in a string that WritePng owns.
 */
#include "platform/player/png_file.h"

#include "platform/player/output_file.h"
#include "platform/kernel/quoted_text.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace host {
namespace {

// libpng reports errors through longjmp; this keeps its message for ours.
void OnPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    // libpng requires that an error handler does not return; this lands at the setjmp in Encode.
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// Rows of packed RGB bytes for the box.
std::vector<png_byte> RgbRows(const gdi::Surface& s, const gdi::Rect& box) {
    // The multiplication starts in size_t, so a large picture does not overflow int. Each pixel
    // holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000 becomes FF 80 00.
    std::vector<png_byte> rgb(size_t(box.width()) * box.height() * 3);
    png_byte* out = rgb.data();
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            uint32_t p = s.at(x, y);
            *out++ = png_byte(p >> 16);
            *out++ = png_byte(p >> 8);
            *out++ = png_byte(p);
        }
    }
    return rgb;
}

bool Encode(std::FILE* file, const std::vector<png_byte>& rgb, int width, int height, std::string& reason) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Also right when png itself is null: libpng then does nothing.
        png_destroy_write_struct(&png, nullptr);
        reason = "out of memory";
        return false;
    }
    // Built before setjmp, so that a longjmp skips no destructor of this function. Rows have no
    // padding: with a width of 100, row 2 starts at byte 600.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[size_t(y)] = const_cast<png_bytep>(rgb.data()) + size_t(y) * width * 3;
    bool ok = false;
    // setjmp returns a second time, with 1, when libpng fails; ok is then still false and the
    // clean-up below runs in both cases.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

}  // namespace

bool WritePng(const gdi::Surface& surface, const std::string& path, std::string& error) {
    return WritePng(surface, surface.bounds(), path, error);
}

bool WritePng(const gdi::Surface& surface, const gdi::Rect& area, const std::string& path, std::string& error) {
    const std::string what = "cannot write " + kernel::Escaped(path, kernel::kQuotedPathLength);
    // Pixels outside the surface are never read.
    gdi::Rect box = area.intersect(surface.bounds());
    if (box.empty()) {
        error = what + ": the picture is empty (no pixels to save)";
        return false;
    }
    OutputFile file(path, what);
    if (!file.file()) {
        error = file.error();
        return false;
    }
    std::string reason;
    if (!Encode(file.file(), RgbRows(surface, box), box.width(), box.height(), reason)) {
        // libpng's message for a failed write is only "Write Error": the system says why.
        int saved = errno;
        // errno explains the failure only if the stream itself failed; otherwise libpng's message
        // is used.
        if (std::ferror(file.file()) && saved != 0) file.failed(saved);
        error = file.error().empty() ? what + ": " + reason : file.error();
        return false;
    }
    // Buffered bytes may reach the disk only here, so a full disk can still show up after a
    // successful encoding.
    if (!file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}

}  // namespace host
