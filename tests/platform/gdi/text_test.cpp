// The system font and TextOut.
#include "platform/observe.h"
#include "platform/win16.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(SystemFont, HasTheClassicCellAndBaseUnits) {
    const gdi::FontMetrics& m = gdi::SystemFont();
    EXPECT_EQ(m.height, 16);
    EXPECT_EQ(m.aveCharWidth, 8);
    EXPECT_GT(m.ascent, 8);
    EXPECT_LT(m.ascent, 16);
    EXPECT_GT(gdi::TextWidth("Mono"), gdi::TextWidth("ill"));
    EXPECT_EQ(gdi::TextWidth(""), 0);
}

TEST(TextOut, OpaqueFillsTheCellAndGlyphsAreNotAntiAliased) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 20);
    SelectObject(dc, bitmap);
    SetTextColor(dc, RGB(255, 255, 255));
    // SetBkColor returns the colour it replaces, so this also checks that a new context starts
    // with a white background.
    EXPECT_EQ(SetBkColor(dc, RGB(0, 0, 255)), RGB(255, 255, 255));
    const char* text = "Zelph 42";
    // The cell's corner is at (2, 1) and the font is 16 high, so the text may touch rows 1 to 16
    // only; the 20-row bitmap leaves untouched rows above and below to check.
    EXPECT_NE(TextOut(dc, 2, 1, text, int16_t(std::strlen(text))), 0);
    const gdi::Surface& s = *gdi::SurfaceOf(dc);
    int width = gdi::TextWidth(text), white = 0;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            uint32_t p = s.at(x, y);
            bool inCell = x >= 2 && x < 2 + width && y >= 1 && y < 17;
            // Outside the cell the bitmap must still hold its initial zeros. Inside, a blended
            // glyph edge would be a third colour and fail.
            if (!inCell) EXPECT_EQ(p, 0u) << x << "," << y;
            else EXPECT_TRUE(p == gdi::Rgb(255, 255, 255) || p == gdi::Rgb(0, 0, 255)) << x << "," << y;
            white += p == gdi::Rgb(255, 255, 255);
        }
    }
    // A cell filled with background alone would pass the loop above, so this shows that glyphs
    // were drawn.
    EXPECT_GT(white, 40);
    // The context goes first because GDI does not delete a bitmap that is still selected into one.
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(TextOut, TransparentLeavesTheGroundAndBadArgumentsFail) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 60, 20);
    SelectObject(dc, bitmap);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // 7 is no background mode. The refused call must also leave TRANSPARENT set, or the white
    // ground would be counted in other below.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    SetTextColor(dc, RGB(255, 0, 0));
    TextOut(dc, 0, 0, "Hi", 2);
    int red = 0, other = 0;
    // Untouched pixels are zero and add nothing to either count.
    for (uint32_t p : gdi::SurfaceOf(dc)->pixels) (p == gdi::Rgb(255, 0, 0) ? red : other) += p != 0;
    EXPECT_GT(red, 10);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(TextOut(dc, 0, 0, "Hi", -1), 0);
    EXPECT_EQ(TextOut(dc, 0, 0, nullptr, 3), 0);
    EXPECT_EQ(TextOut(0x7777, 0, 0, "Hi", 2), 0);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

// The committed glyph table is what tools/font_table makes from the font today, so the
// native and the browser builds draw the text the font would.
TEST(FontTable, IsWhatTheToolMakesFromTheFont) {
    // The process id keeps test processes that run at the same time from writing the same file.
    const std::string made = std::string(ZELPH_BINARY_DIR) + "/font-table-" + std::to_string(getpid()) + ".cpp";
    CommandOutcome outcome =
        RunCommand(std::string(ZELPH_BINARY_DIR) + "/font_table_tool " + ZELPH_SYSTEM_FONT_FILE + " " + made);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string fresh = read(made);
    std::remove(made.c_str());
    // A file that cannot be opened reads as an empty string, so two unreadable files would compare
    // equal below.
    EXPECT_FALSE(fresh.empty());
    // Compared inside EXPECT_TRUE so that a mismatch does not print both tables in full.
    EXPECT_TRUE(fresh == read(std::string(ZELPH_SOURCE_DIR) + "/platform/gdi/system_font_table.cpp"))
        << "the font table is stale: cmake --build build --target font_table";
}

TEST(FontTable, ToolRefusesAMissingFontWithItsPackage) {
    CommandOutcome outcome =
        RunCommand(std::string(ZELPH_BINARY_DIR) + "/font_table_tool /nonexistent/font.ttf /dev/null");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("cannot read the font /nonexistent/font.ttf"), std::string::npos) << outcome.output;
}

}  // namespace
