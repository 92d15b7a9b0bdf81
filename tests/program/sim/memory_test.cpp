// The three memory blocks: their sizes and contents after start-up and after every
// reallocation, and the message and exit status of each allocation failure.
#include "platform/observe.h"
#include "tests/program/sim/mesh_access.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The count is in 16-bit values, not bytes: the default mesh has 2 frames of 15 x 15 nodes, so 450
// values cover a block of 900 bytes.
bool AllZero(const int16_t* grid, int count) {
    return std::all_of(grid, grid + count, [](int16_t v) { return v == 0; });
}

// The extent comes from the current numRows and numCols, so the blocks must already have that
// size. Filling after the mesh size was raised but before the reallocation would write past the
// end of both blocks.
void FillBothGrids(int16_t value) {
    std::fill_n(pPos, 2 * numRows * numCols, value);
    std::fill_n(pVel, 2 * numRows * numCols, value);
}

TEST(SimMemory, InitializeMakesTwoZeroGridsAndTheSineTableOfTheDefaultMesh) {
    Initialize();
    EXPECT_EQ(GlobalSize(hPosArray), 900u);
    EXPECT_EQ(GlobalSize(hVelArray), 900u);
    // 400 entries of 8-byte doubles make 3200 bytes.
    EXPECT_EQ(GlobalSize(hSinTabArray), 3200u);
    EXPECT_TRUE(AllZero(pPos, 450));
    EXPECT_TRUE(AllZero(pVel, 450));
    EXPECT_NE(sinTab, nullptr);
}

TEST(SimMemory, PointersAreTheLockedBlocks) {
    Initialize();
    ReAllocateGrids();
    // A reallocation may move a block, so the global pointer has to be taken anew from the lock.
    // Locking again yields the block's present address, which a stale pointer would not match.
    EXPECT_EQ(GlobalLock(hPosArray), pPos);
    EXPECT_EQ(GlobalLock(hVelArray), pVel);
    EXPECT_EQ(GlobalLock(hSinTabArray), sinTab);
}

TEST(SimMemory, ReallocationClearsBothFramesWhicheverFrameIsCurrentAndKeepsTheSelectors) {
    for (int16_t frame : {0, 1}) {
        Initialize();
        cur = frame;
        next = int16_t(1 - frame);
        // Nonzero values in both frames make the clearing visible; on freshly zeroed blocks the
        // checks below would pass even if nothing were cleared.
        FillBothGrids(-7);
        fftime = 777;
        ReAllocateGrids();
        EXPECT_TRUE(AllZero(pPos, 450)) << "cur " << frame;
        EXPECT_TRUE(AllZero(pVel, 450)) << "cur " << frame;
        EXPECT_EQ(fftime, 0);
        EXPECT_EQ(cur, frame);
        EXPECT_EQ(next, 1 - frame);
    }
}

TEST(SimMemory, EachReallocationResetsTheClockOnItsOwn) {
    Initialize();
    fftime = 5;
    ReAllocatePositionArray();
    EXPECT_EQ(fftime, 0);
    // The clock is set again so that the second zero can only come from the velocity reallocation.
    fftime = 5;
    ReAllocateVelocityArray();
    EXPECT_EQ(fftime, 0);
}

TEST(SimMemory, ReallocationFollowsTheMeshSize) {
    Initialize();
    // The sizes grow, shrink and grow again, so a block is also cleared where it reuses or extends
    // earlier memory.
    const std::pair<int16_t, int16_t> sizes[] = {{100, 100}, {3, 3}, {17, 42}, {100, 100}};
    for (auto [rows, cols] : sizes) {
        // This still uses the size of the previous pass (15 x 15 at first), which is what the
        // blocks hold until ReAllocateGrids runs.
        FillBothGrids(99);
        numRows = rows;
        numCols = cols;
        ReAllocateGrids();
        // Two frames of 2-byte values take 4 bytes a node: 17 x 42 gives 714 nodes and 2856 bytes.
        EXPECT_EQ(GlobalSize(hPosArray), 4u * rows * cols);
        EXPECT_EQ(GlobalSize(hVelArray), 4u * rows * cols);
        EXPECT_TRUE(AllZero(pPos, 2 * rows * cols)) << rows << "x" << cols;
        EXPECT_TRUE(AllZero(pVel, 2 * rows * cols)) << rows << "x" << cols;
    }
    EXPECT_EQ(GlobalSize(hPosArray), 40000u);
}

TEST(SimMemory, FirstAllocationFollowsTheMeshSize) {
    StartFromRest(100, 100);
    EXPECT_EQ(GlobalSize(hPosArray), 40000u);
    EXPECT_EQ(GlobalSize(hVelArray), 40000u);
    EXPECT_TRUE(AllZero(pPos, 20000));
    EXPECT_TRUE(AllZero(pVel, 20000));
}

struct Failure {
    bool duringStartUp;  // false: the reallocation pair after a good start-up
    kernel::Fault op;
    int nth;
    const char* text;
};

// Start-up allocates the sine table, then the velocity grid, then the position grid;
// the reallocations take the position grid first.
const Failure kFailures[] = {
    {true, kernel::Fault::GlobalAlloc, 1, "Could not allocate sin table"},
    {true, kernel::Fault::GlobalLock, 1, "Could not lock sin table"},
    {true, kernel::Fault::GlobalAlloc, 2, "Could not allocate velocity"},
    {true, kernel::Fault::GlobalLock, 2, "Could not lock velocity"},
    {true, kernel::Fault::GlobalAlloc, 3, "Could not allocate position"},
    {true, kernel::Fault::GlobalLock, 3, "Could not lock position"},
    {false, kernel::Fault::GlobalReAlloc, 1, "Could not re-allocate position"},
    {false, kernel::Fault::GlobalLock, 1, "Could not re-lock position"},
    {false, kernel::Fault::GlobalReAlloc, 2, "Could not re-allocate velocity"},
    {false, kernel::Fault::GlobalLock, 2, "Could not re-lock velocity"},
};

void FailOnce(const Failure& f) {
    // The good start-up must come before the fault is armed. Otherwise its own locks would be
    // counted, and the first GlobalLock to fail would be the sine table's instead of the position
    // grid's.
    if (!f.duringStartUp) Initialize();
    kernel::FailCall(f.op, f.nth);
    if (f.duringStartUp) {
        Initialize();
    } else {
        ReAllocateGrids();
    }
}

TEST(SimMemoryDeathTest, EveryFailureShowsItsTextUnderErrorsAndExitsWithStatus1) {
    for (const Failure& f : kFailures) {
        // Each failure runs in a child process, so the exit ends only the child and the next entry
        // starts from untouched globals. The brackets are escaped because the expected text is a
        // regular expression.
        EXPECT_EXIT(FailOnce(f), ::testing::ExitedWithCode(1), std::string("\\[Errors\\] ") + f.text + "\n");
    }
}

}  // namespace
