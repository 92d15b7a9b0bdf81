// The palette of the Lighting mode when it cannot be made or selected, met through the
// program's start-up and its Display dialog.
#include "tests/support/program_run.h"

#include "platform/observe.h"
#include "render/render.h"
#include "render/view.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

namespace {

bool Shown(const std::string& caption, const std::string& text) {
    for (const auto& box : platform::Headless().messageBoxes())
        if (box.caption == caption && box.text == text) return true;
    return false;
}

// Without its block the palette is not made: the Stereo ground is the plain brush and the
// Display dialog refuses Lighting; Mono and Stereo go on as usual.
TEST(PaletteFailures, NoBlockForThePaletteMeansAPlainBrushAndNoLighting) {
    kernel::FailCall(kernel::Fault::LocalAlloc);
    int status = RunProgram({
        [] {
            EXPECT_EQ(hPal, 0);
            EXPECT_EQ(bNotEnoughColors, 1);
            const gdi::Brush* brush = gdi::Find<gdi::Brush>(hPurpleBrush);
            ASSERT_NE(brush, nullptr);
            EXPECT_EQ(brush->colour, RGB(255, 0, 255));
        },
        "menu Run",
        "menu Display",
        "dialog Display click IDC_STEREO",
        "frames 3",
        "dialog Display click IDC_LIGHTING",
        "frames 3",
        [] {
            EXPECT_TRUE(Shown("Warning", "Not Enough Colors"));
            EXPECT_EQ(bColor, 0);
            EXPECT_EQ(bStereo, 1);
        },
    });
    EXPECT_EQ(status, 0);
}

// A palette that cannot be selected is reported once, and the program carries on with it:
// Lighting can still be chosen and shades the grid.
TEST(PaletteFailures, ASelectionThatFailsWarnsOnceAndTheProgramCarriesOn) {
    gdi::FailNextSelectPalette();
    int status = RunProgram({
        [] {
            EXPECT_TRUE(Shown("DEBUG", "Palette Error"));
            EXPECT_EQ(platform::Headless().messageBoxes().size(), 1u);
            EXPECT_NE(hPal, 0);
        },
        "menu Run",
        "menu Display",
        "dialog Display click IDC_LIGHTING",
        "frames 3",
        [] {
            EXPECT_EQ(bColor, 1);
            EXPECT_NE(hColorPen, 0) << "no cell was shaded";
            EXPECT_EQ(platform::Headless().messageBoxes().size(), 1u);
        },
    });
    EXPECT_EQ(status, 0);
}

}  // namespace
