/*
 * Compares a rendered surface with a stored PNG and reports the outcome as a gtest assertion
 * result. With the update variable set, the surface is written over the reference and nothing is
 * compared. Otherwise the reference is decoded to a surface, checked for size and then for pixels,
 * and each kind of failure ends by saving the surface in the build tree.
 */
#include "tests/support/reference_picture.h"

#include "platform/player/png_file.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace reference {
namespace {

namespace fs = std::filesystem;

// Unset, empty and exactly "0" mean compare; another value, even "no", means write.
bool Updating() {
    const char* update = std::getenv("ZELPH_UPDATE_REFERENCES");
    return update && *update && std::string(update) != "0";
}

std::string Hex(uint32_t pixel) {
    std::ostringstream out;
    out << "#" << std::hex << (pixel & 0xFFFFFF);
    return out.str();
}

}  // namespace

gdi::Surface ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    gdi::Surface s;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return s;
    // Set before PNG_IMAGE_SIZE, which computes the buffer size from the format: 3 bytes per pixel
    // here, matching the 3 * i indexing below.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return s;
    // Sized only after decoding succeeds, so a damaged file also yields the zero width that
    // MatchesReference takes as unreadable.
    s.resize(int(image.width), int(image.height));
    for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = gdi::Rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return s;
}

::testing::AssertionResult MatchesReference(const gdi::Surface& picture, const std::string& name) {
    const fs::path path = fs::path(ZELPH_SOURCE_DIR) / "tests" / "reference" / name;
    std::string error;
    if (Updating()) {
        if (!host::WritePng(picture, path.string(), error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }
    gdi::Surface want = ReadPng(path.string());
    std::ostringstream why;
    if (want.width == 0) {
        why << path.string() << " cannot be read; `make references` writes it";
    } else if (want.width != picture.width || want.height != picture.height) {
        why << name << " is " << want.width << " x " << want.height << ", the picture " << picture.width << " x "
            << picture.height;
    } else {
        // Sizes are equal here, so the reference's bounds fit both surfaces. The scan goes row by
        // row, and differ++ runs only on a mismatch: differences at (5, 2) and (1, 3) give a count
        // of 2 and first (5, 2).
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x)
                if (want.at(x, y) != picture.at(x, y) && differ++ == 0) firstX = x, firstY = y;
        if (differ == 0) return ::testing::AssertionSuccess();
        why << differ << " pixels differ from " << name << ", the first at (" << firstX << ", " << firstY
            << "): " << Hex(picture.at(firstX, firstY)) << " where the reference has " << Hex(want.at(firstX, firstY));
    }
    const fs::path actual = fs::path(ZELPH_BINARY_DIR) / "reference-actual" / name;
    // Made from the full path's parent, so a name containing a subfolder works too.
    fs::create_directories(actual.parent_path());
    // If this write fails, the message just omits the location; the mismatch is still what gets
    // reported.
    if (host::WritePng(picture, actual.string(), error)) why << "; the picture is " << actual.string();
    return ::testing::AssertionFailure() << why.str();
}

}  // namespace reference
