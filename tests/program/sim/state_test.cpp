// The values every run starts from, before the main window exists.
#include "render/view.h"
#include "shell/shell.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

namespace {

// The globals are read as they stand, so this holds only in a process where nothing has yet called
// Initialize or changed a setting.
TEST(SimState, StartsFromTheBuiltInDefaultsWithNoBlocks) {
    // Each entry pairs the actual value with the expected one, and the name tells which failed.
    const std::pair<const char*, std::pair<int16_t, int16_t>> integers[] = {
        {"numRows", {numRows, 15}}, {"numCols", {numCols, 15}}, {"cur", {cur, 0}}, {"next", {next, 1}},
        {"sinTabSize", {sinTabSize, 400}}, {"ampl", {ampl, 200}}, {"bTopFree", {bTopFree, 0}},
        {"bBottomFree", {bBottomFree, 0}}, {"bLeftFree", {bLeftFree, 0}}, {"bRightFree", {bRightFree, 0}},
        {"bOrigWave", {bOrigWave, 0}}, {"gap", {gap, 10}}, {"fd", {fd, 25}}, {"PD", {PD, 15}},
        {"px", {px, -100}}, {"py", {py, -100}}, {"scrnWidth", {scrnWidth, 400}},
        {"scrnHeight", {scrnHeight, 500}}, {"bStereo", {bStereo, 0}}, {"bColor", {bColor, 0}},
        {"mouseState", {mouseState, 0}}, {"running", {running, 0}}, {"created", {created, 0}},
    };
    for (const auto& [name, values] : integers) EXPECT_EQ(values.first, values.second) << name;
    // The clock is checked apart from the table because it is an unsigned 16-bit value, which the
    // table's int16_t could not hold in full.
    EXPECT_EQ(fftime, 0);
    EXPECT_EQ(springConst, 0.16);
    EXPECT_EQ(dampFactor, 0.04);
    EXPECT_EQ(gravity, 0.0);
    // Null pointers and zero handles mean the grids and the sine table cannot be used before
    // Initialize.
    EXPECT_EQ(pPos, nullptr);
    EXPECT_EQ(pVel, nullptr);
    EXPECT_EQ(sinTab, nullptr);
    EXPECT_EQ(hPosArray, 0);
    EXPECT_EQ(hVelArray, 0);
    EXPECT_EQ(hSinTabArray, 0);
}

}  // namespace
