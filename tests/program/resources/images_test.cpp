// The program's pictures as the window manager loads them: found by number or name,
// decoded, and drawn as they should be.
#include "platform/observe.h"
#include "platform/win16.h"
#include "resources/embedded.h"
#include "resources/resource_ids.h"

#include <png.h>

#include <gtest/gtest.h>

#include <set>

namespace {

gdi::Surface LoadBitmap(int id) {
    size_t size = 0;
    const unsigned char* data = FindBitmapResource(id, &size);
    gdi::Surface surface;
    std::string error;
    EXPECT_NE(data, nullptr) << "bitmap " << id;
    if (data) {
        EXPECT_TRUE(gdi::DecodeBmp(data, size, surface, error)) << error;
    }
    return surface;
}

std::set<uint32_t> ColoursIn(const gdi::Surface& s, int left, int top, int right, int bottom) {
    std::set<uint32_t> colours;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) colours.insert(s.at(x, y));
    return colours;
}

// The first and last x of a colour in row y; -1, -1 when it is absent.
std::pair<int, int> Extent(const gdi::Surface& s, int y, uint32_t colour) {
    int first = -1, last = -1;
    for (int x = 0; x < s.width; ++x)
        if (s.at(x, y) == colour) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

constexpr uint32_t kBlack = gdi::Rgb(0, 0, 0), kWhite = gdi::Rgb(255, 255, 255),
                   kGrey = gdi::Rgb(192, 192, 192), kCyan = gdi::Rgb(0, 255, 255);

}  // namespace

TEST(Images, ResourcesAreFoundByNumberAndName) {
    size_t size = 1;
    EXPECT_EQ(FindBitmapResource(1000, &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(FindIconResource("QUORVEX", &size), nullptr);
    EXPECT_NE(FindIconResource("zelph", &size), nullptr);
    EXPECT_EQ(FindIconResource("ZELPH", &size), FindEmbeddedFile("zelph.ico", &size));
    EXPECT_EQ(FindBitmapResource(IDB_MESH, &size), FindEmbeddedFile("bitmap1105.bmp", &size));
    EXPECT_EQ(FindBitmapResource(IDB_TITLE, &size), FindEmbeddedFile("bitmap1101.bmp", &size));
}

TEST(Images, MeshPictureIsAWhitePlaneNarrowingUpward) {
    const gdi::Surface mesh = LoadBitmap(IDB_MESH);
    ASSERT_EQ(mesh.width, 64);
    ASSERT_EQ(mesh.height, 64);
    EXPECT_EQ(ColoursIn(mesh, 0, 0, 64, 64), (std::set<uint32_t>{kBlack, kWhite}));
    EXPECT_EQ(mesh.at(0, 0), kBlack);
    EXPECT_EQ(mesh.at(63, 0), kBlack);
    const auto nearRow = Extent(mesh, 56, kWhite), farRow = Extent(mesh, 8, kWhite);
    EXPECT_LT(nearRow.first, 6);
    EXPECT_GT(nearRow.second, 57);
    EXPECT_GT(farRow.first, nearRow.first + 10);
    EXPECT_LT(farRow.second, nearRow.second - 10);
    // The joints: black pixels inside the plane's span on a near row.
    const auto joints = ColoursIn(mesh, nearRow.first, 56, nearRow.second, 57);
    EXPECT_TRUE(joints.count(kBlack));
    // Seen down a column between two joints, the five rows of tiles grow toward the near edge.
    std::vector<int> rows;
    for (int y = 0, run = 0; y < 64; ++y) {
        run = mesh.at(28, y) == kWhite ? run + 1 : 0;
        if (run > 0 && (y == 63 || mesh.at(28, y + 1) != kWhite)) rows.push_back(run);
    }
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i], rows[i - 1]) << "row " << i;
}

TEST(Images, TitlePictureHasTitleGridAndCreditsAndKeepsTheOkCornerClear) {
    const gdi::Surface title = LoadBitmap(IDB_TITLE);
    ASSERT_EQ(title.width, 200);
    ASSERT_EQ(title.height, 200);
    EXPECT_EQ(title.at(0, 0), kGrey);
    EXPECT_EQ(ColoursIn(title, 150, 6, 190, 32), (std::set<uint32_t>{kGrey}));     // under "ok"
    EXPECT_EQ(ColoursIn(title, 0, 0, 200, 80), (std::set<uint32_t>{kGrey, kBlack}));  // title
    EXPECT_EQ(ColoursIn(title, 0, 160, 200, 198), (std::set<uint32_t>{kGrey, kBlack}));  // credits
    // The dialog is 198 pixels high: the credits, descenders and all, end above its last row.
    EXPECT_EQ(ColoursIn(title, 0, 196, 200, 200), (std::set<uint32_t>{kGrey}));
    // The grid: black cells in cyan lines, its near edge across the whole width, narrower above.
    const auto grid = ColoursIn(title, 0, 84, 200, 160);
    EXPECT_TRUE(grid.count(kCyan) && grid.count(kBlack));
    const auto nearEdge = Extent(title, 158, kCyan), farEdge = Extent(title, 90, kCyan);
    EXPECT_EQ(nearEdge.first, 0);
    EXPECT_EQ(nearEdge.second, 199);
    EXPECT_GT(farEdge.first, 30);
    EXPECT_LT(farEdge.second, 170);
}

TEST(Images, IconIsACyanGridOnASeeThroughGroundAndMatchesItsPng) {
    size_t size = 0;
    const unsigned char* data = FindIconResource("ZELPH", &size);
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    std::string error;
    ASSERT_TRUE(gdi::DecodeIco(data, size, width, height, argb, error)) << error;
    ASSERT_EQ(width, 32);
    ASSERT_EQ(height, 32);
    auto at = [&](int x, int y) { return argb[size_t(y) * 32 + x]; };
    EXPECT_EQ(at(0, 0) >> 24, 0u);
    EXPECT_EQ(at(31, 0) >> 24, 0u);
    EXPECT_EQ(at(0, 31) >> 24, 0u);
    std::set<uint32_t> opaque;
    for (uint32_t p : argb)
        if (p >> 24) opaque.insert(p);
    EXPECT_EQ(opaque, (std::set<uint32_t>{0xFF000000u | kBlack, 0xFF000000u | kCyan}));

    // zelph.png is the same picture for the desktop.
    const unsigned char* pngData = FindEmbeddedFile("zelph.png", &size);
    ASSERT_NE(pngData, nullptr);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&png, pngData, size));
    png.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in a little-endian word
    ASSERT_EQ(png.width, 32u);
    ASSERT_EQ(png.height, 32u);
    std::vector<uint32_t> pngPixels(32 * 32);
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, pngPixels.data(), 0, nullptr));
    for (size_t i = 0; i < argb.size(); ++i) {
        if (argb[i] >> 24) {
            EXPECT_EQ(pngPixels[i], argb[i]) << i;
        } else {
            EXPECT_EQ(pngPixels[i] >> 24, 0u) << i;
        }
    }
}
