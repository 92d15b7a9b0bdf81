// The spring-mesh step: the pulse, the node update with its truncations and wrap-arounds,
// and which nodes each combination of free sides lets move.
#include "tests/program/sim/mesh_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Expected values around the driven node (7, 7) of the default mesh, by distance class:
// |dr| and |dc| in ascending order. Nodes of no listed class are 0.
struct RingValue {
    int step;
    // Node (6, 9) has distances 1 and 2 from (7, 7), so it belongs to near 1, far 2, as do its
    // mirror images and (5, 8).
    int near, far;
    int16_t pos, vel;
};

// Step 1 writes 200 into the driven node with velocity 0. Its spring sum is 0 - 4 * 200 = -800,
// times 0.16 is -128, so it lands on 72. An axis neighbour gets 200 * 0.16 = 32. In step 2 the
// neighbour's force is (200 - 4 * 32) * 0.16 - 32 * 0.04 = 10.24, cut to 10, which gives velocity
// 42 and position 74.
const RingValue kFirstSteps[] = {
    {1, 0, 0, 72, -128}, {1, 0, 1, 32, 32},
    {2, 0, 0, 93, -107}, {2, 0, 1, 74, 42},  {2, 1, 1, 10, 10}, {2, 0, 2, 5, 5},
    {3, 0, 0, 120, -80}, {3, 0, 1, 103, 29}, {3, 1, 1, 36, 26}, {3, 0, 2, 18, 13}, {3, 1, 2, 2, 2},
};

TEST(SpringMesh, FirstThreeStepsFromRestOnTheDefaultMesh) {
    StartFromRest(15, 15);
    for (int step = 1; step <= 3; step++) {
        NewZelph();
        for (int r = 0; r < 15; r++) {
            for (int c = 0; c < 15; c++) {
                int a = std::abs(r - 7), b = std::abs(c - 7);
                int16_t pos = 0, vel = 0;
                for (const RingValue& e : kFirstSteps) {
                    if (e.step == step && e.near == std::min(a, b) && e.far == std::max(a, b)) {
                        pos = e.pos;
                        vel = e.vel;
                    }
                }
                EXPECT_EQ(Pnext(r, c), pos) << "step " << step << " node " << r << "," << c;
                EXPECT_EQ(Vnext(r, c), vel) << "step " << step << " node " << r << "," << c;
            }
        }
        if (step == 1) {
            // The pulse goes into frame cur, the frame the step reads, while the moved height of
            // 72 goes into frame next.
            EXPECT_EQ(Pcur(7, 7), 200);
            EXPECT_EQ(fftime, 1);
        }
        // The flip makes the frame just computed the input of the following step, so it has to
        // come after the checks that read Pnext and Pcur.
        Flip();
    }
}

// The live mesh covers rows and columns 0 to 13, so the driven node (7, 7) is not at its centre:
// row 0 is 7 away, row 13 only 6. The mirror checks hold only until the wave gets far enough to
// show this.
TEST(SpringMesh, DefaultMeshStaysSymmetricUntilTheTwelfthStep) {
    StartFromRest(15, 15);
    for (int step = 1; step <= 11; step++) {
        NewZelph();
        for (int r = 0; r < 15; r++) {
            for (int c = 0; c < 15; c++) {
                ASSERT_EQ(Pnext(r, c), Pnext(14 - r, c)) << "step " << step;
                ASSERT_EQ(Pnext(r, c), Pnext(r, 14 - c)) << "step " << step;
            }
        }
        Flip();
    }
    NewZelph();
    // Row 1 is an interior row and moves at the twelfth step, while its mirror, row 13, is the
    // pinned bottom side and stays 0.
    EXPECT_EQ(Pnext(1, 7), 1);
    EXPECT_EQ(Pnext(13, 7), 0);
}

// Runs one step and tells whether it was an up step of the pulse.
bool StepIsUp() {
    NewZelph();
    // The pulse is read from frame cur before the flip; afterwards Pcur would name the moved
    // height instead of the driven one.
    bool up = Pcur(7, 7) == ampl;
    // The driven node's velocity is cleared on up and down steps alike, so no momentum carries
    // over from the step before.
    EXPECT_EQ(Vcur(7, 7), 0);
    Flip();
    return up;
}


struct PhaseRun {
    uint16_t start;
    bool up;
    int length;
};

TEST(SpringMesh, PulseHoldsUpFor26AndDownFor174StepsButDownLasts142AtEach16BitWrap) {
    // The long down phases end at 200, but 32626 + 142 = 32768 and 65394 + 142 = 65536, which is 0
    // in 16 bits. The pulse starts afresh at both points, so those down phases are 32 steps
    // shorter. The rows after 32768 repeat the phases of the rows before it.
    const PhaseRun runs[] = {
        {0, true, 26}, {26, false, 174}, {200, true, 26},
        {32600, true, 26}, {32626, false, 142}, {32768, true, 26},
        {65394, false, 142}, {0, true, 26},
    };
    StartFromRest(15, 15);
    for (const PhaseRun& run : runs) {
        // Only the clock is moved between runs. The heights left by earlier runs do not matter,
        // because StepIsUp looks at the driven node alone, which the step overwrites.
        fftime = run.start;
        // The count stops at 201 if the pulse never changes, so a stuck pulse fails the length
        // check instead of looping forever.
        int n = 0;
        while (n <= 200 && StepIsUp() == run.up) n++;
        EXPECT_EQ(n, run.length) << "phase from fftime " << run.start;
        // The step that ended the loop also advanced the clock, hence the extra 1. For the run
        // from 65394 this is 65394 + 142 + 1 = 65537, which is 1 in 16 bits.
        EXPECT_EQ(fftime, uint16_t(run.start + run.length + 1));
    }
}

TEST(SpringMesh, ClockWrapsFrom65535ToZero) {
    StartFromRest(15, 15);
    fftime = 65535;
    NewZelph();
    EXPECT_EQ(fftime, 0);
}

struct NodeCase {
    const char* name;
    int16_t top, left;
    int r, c;
    // Offsets are added to r and c without a bounds check, so a case on the top or left side must
    // not list a neighbour outside the mesh. Unlisted neighbours are 0.
    std::vector<std::pair<std::pair<int, int>, int16_t>> neighbours;  // offset, position
    int16_t pos, vel;
    double spring, damp, grav;
    int16_t velNext, posNext;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// For the top side, S is 70 - 3 * 30 = -20 and the force -3.2 - 0.2 = -3.4, cut to -3, so velocity
// 5 becomes 2 and position 30 becomes 32. The large forces keep their integer's low 16 bits:
// 1000000 - 15 * 65536 = 16960. In the last case -0.96 is cut to 0 before gravity's -0.5 is added
// and cut again; cutting their sum of -1.46 once would give 23, not 24.
const NodeCase kNodeCases[] = {
    {"top side", 1, 0, 0, 3, {{{0, -1}, 10}, {{0, 1}, 20}, {{1, 0}, 40}}, 30, 5, 0.16, 0.04, 0.0, 2, 32},
    {"top-left corner", 1, 1, 0, 0, {{{0, 1}, 50}, {{1, 0}, 30}}, 20, -10, 0.16, 0.04, 0.0, -4, 16},
    {"damping of -0.96 drops", 0, 0, 3, 3, {}, 0, 24, 0.16, 0.04, 0.0, 24, 24},
    {"damping of -1.0 counts", 0, 0, 3, 3, {}, 0, 25, 0.16, 0.04, 0.0, 24, 24},
    {"negative velocity 24", 0, 0, 3, 3, {}, 0, -24, 0.16, 0.04, 0.0, -24, -24},
    {"negative velocity 25", 0, 0, 3, 3, {}, 0, -25, 0.16, 0.04, 0.0, -24, -24},
    {"position wraps", 0, 0, 3, 3, {}, 32767, 1, 0.0, 0.0, 0.0, 1, -32768},
    {"velocity wraps", 0, 0, 3, 3, {{{-1, 0}, 100}, {{1, 0}, 100}, {{0, -1}, 100}, {{0, 1}, 100}},
     0, 32767, 0.16, 0.0, 0.0, -32705, -32705},
    // S = 40000 wraps to -25536; the force is trunc(-4085.76).
    {"spring term wraps", 0, 0, 3, 3, {}, -10000, 0, 0.16, 0.0, 0.0, -4085, -14085},
    {"force keeps low 16 bits", 0, 0, 3, 3, {{{0, 1}, 1}}, 0, 0, 1e6, 0.0, 0.0, 16960, 16960},
    {"negative force keeps low 16 bits", 0, 0, 3, 3, {{{0, 1}, -1}}, 0, 0, 1e6, 0.0, 0.0, -16960, -16960},
    {"force beyond 32 bits", 0, 0, 3, 3, {{{0, 1}, 1}}, 0, 0, 3e9, 0.0, 0.0, 24064, 24064},
    {"force beyond 64 bits", 0, 0, 3, 3, {{{0, 1}, 1}}, 0, 0, 9223372036854777856.0, 0.0, 0.0, 2048, 2048},
    {"force without low bits", 0, 0, 3, 3, {{{0, 1}, 1}}, 0, 0, 1e20, 0.0, 0.0, 0, 0},
    {"force that is not a number", 0, 0, 3, 3, {{{0, 1}, 1}}, 7, 3, kNaN, 0.0, 0.0, 3, 10},
    {"gravity is added and truncated", 0, 0, 3, 3, {}, 0, 0, 0.16, 0.04, 1.5, 1, 1},
    {"gravity below one drops", 0, 0, 3, 3, {}, 0, 24, 0.16, 0.04, -0.5, 24, 24},
};

TEST(SpringMesh, NodeUpdateTruncatesAndWraps) {
    for (const NodeCase& k : kNodeCases) {
        SCOPED_TRACE(k.name);
        StartFromRest(15, 15);
        // Every case sets these five globals itself, so nothing from the case before it carries
        // over.
        bTopFree = k.top;
        bLeftFree = k.left;
        springConst = k.spring;
        dampFactor = k.damp;
        gravity = k.grav;
        for (const auto& [offset, value] : k.neighbours) Pcur(k.r + offset.first, k.c + offset.second) = value;
        Pcur(k.r, k.c) = k.pos;
        Vcur(k.r, k.c) = k.vel;
        NewZelph();
        EXPECT_EQ(Vnext(k.r, k.c), k.velNext);
        EXPECT_EQ(Pnext(k.r, k.c), k.posNext);
    }
}

// Fills frame cur with small values and frame next with a mark no step can produce here.
const int16_t kUnwritten = 12345;

void MarkFrames() {
    for (int r = 0; r < numRows; r++) {
        for (int c = 0; c < numCols; c++) {
            // Positions lie in -10 to 9 and velocities in -8 to 7, so even with the pulse of 200
            // the sums stay far from 16-bit wrap-around and from the mark.
            Pcur(r, c) = int16_t((r * 7 + c * 3) % 20 - 10);
            Vcur(r, c) = int16_t((r * 5 + c * 11) % 16 - 8);
            Pnext(r, c) = Vnext(r, c) = kUnwritten;
        }
    }
}

// A node of the live mesh moves when every side it lies on is free; the spare row and
// column never do.
bool Moves(int r, int c) {
    // R and C are the last live row and column: on 15 x 15 both are 13, and row and column 14 are
    // the spare ones.
    const int R = numRows - 2, C = numCols - 2;
    if (r > R || c > C) return false;
    // A corner lies on two sides and so needs both free: (0, 0) moves only with the top and the
    // left side free.
    return (r != 0 || bTopFree) && (r != R || bBottomFree) && (c != 0 || bLeftFree) && (c != C || bRightFree);
}

// A moving node is pulled by those of its four axis neighbours that lie in the live mesh.
void ExpectPulledByLiveNeighbours(int r, int c) {
    const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int sum = 0, n = 0;
    for (const auto& o : offsets) {
        int nr = r + o[0], nc = c + o[1];
        if (nr >= 0 && nr <= numRows - 2 && nc >= 0 && nc <= numCols - 2) {
            sum += Pcur(nr, nc);
            n++;
        }
    }
    // The node is subtracted once for each live neighbour: four times inside, three times on a
    // side, twice in a corner.
    int S = sum - n * Pcur(r, c);
    // This must be evaluated after the step, because the step first puts the pulse and velocity 0
    // into frame cur and then computes from them. Spring and damping are truncated as one sum.
    int vel = Vcur(r, c) + int(std::trunc(S * springConst - Vcur(r, c) * dampFactor));
    EXPECT_EQ(Vnext(r, c), vel) << "node " << r << "," << c;
    EXPECT_EQ(Pnext(r, c), Pcur(r, c) + vel) << "node " << r << "," << c;
}

TEST(SpringMesh, OnlyInteriorNodesAndFreeSidesAndCornersMoveEachPulledByItsLiveNeighbours) {
    const std::pair<int16_t, int16_t> sizes[] = {{3, 3}, {4, 4}, {6, 7}, {15, 15}};
    for (auto [rows, cols] : sizes) {
        // Each bit frees one side, so the 16 values cover all combinations; flags 5 frees top and
        // left.
        for (int flags = 0; flags < 16; flags++) {
            SCOPED_TRACE(testing::Message() << rows << "x" << cols << " flags " << flags);
            StartFromRest(rows, cols);
            bTopFree = flags & 1;
            bBottomFree = (flags >> 1) & 1;
            bLeftFree = (flags >> 2) & 1;
            bRightFree = (flags >> 3) & 1;
            // The marks go in after StartFromRest, which reallocates and zeroes the grids, and
            // after the mesh size they are laid out by is set.
            MarkFrames();
            NewZelph();
            for (int r = 0; r < rows; r++) {
                for (int c = 0; c < cols; c++) {
                    if (Moves(r, c)) {
                        ExpectPulledByLiveNeighbours(r, c);
                    } else {
                        EXPECT_EQ(Pnext(r, c), kUnwritten) << "node " << r << "," << c;
                        EXPECT_EQ(Vnext(r, c), kUnwritten) << "node " << r << "," << c;
                    }
                }
            }
        }
    }
}

TEST(SpringMesh, DrivenNodeIsRowsHalfColumnsHalf) {
    const std::pair<int16_t, int16_t> sizes[] = {{15, 15}, {16, 16}, {3, 5}, {9, 4}, {100, 100}, {21, 60}};
    for (auto [rows, cols] : sizes) {
        StartFromRest(rows, cols);
        NewZelph();
        for (int r = 0; r < rows; r++) {
            for (int c = 0; c < cols; c++) {
                bool driven = r == rows / 2 && c == cols / 2;
                // Everything else in frame cur must still be 0: apart from the driven node, the
                // step only reads that frame's positions. On 9 x 4 the halves round down to node
                // (4, 2), which lies on the pinned right side and is driven all the same.
                EXPECT_EQ(Pcur(r, c), driven ? 200 : 0) << rows << "x" << cols << " node " << r << "," << c;
            }
        }
    }
}

// On 3x3 and 4x4 the driven node is the pinned bottom-right corner: nothing is written
// into frame next, and the drawn frame shows the pulse of the step before.
TEST(SpringMesh, PinnedDrivenCornerLagsThePulseByOneStep) {
    const int16_t sizes[] = {3, 4};
    for (int16_t n : sizes) {
        StartFromRest(n, n);
        for (int step = 1; step <= 230; step++) {
            NewZelph();
            // Steps 1 to 26 write 200 into frame cur. After the flip that frame is next, so the
            // value shows in steps 2 to 27. The following up phase, steps 201 to 226, shows in 202
            // to 227.
            int16_t drawn = step >= 2 && step <= 27 ? 200 : (step >= 202 && step <= 227 ? 200 : 0);
            ASSERT_EQ(Pnext(n / 2, n / 2), drawn) << n << "x" << n << " step " << step;
            if (n == 4) {
                // Node (1, 1) is the only interior node of a 4 x 4 mesh. The driven node (2, 2)
                // touches it only diagonally, and its four axis neighbours are pinned at 0, so
                // nothing pulls it.
                ASSERT_EQ(Pnext(1, 1), 0) << "step " << step;
            }
            Flip();
        }
    }
}

TEST(SpringMesh, FreeDrivenCornerOf3x3Shows136OnUpStepsAnd0OnDownSteps) {
    StartFromRest(3, 3);
    bBottomFree = bRightFree = 1;
    for (int step = 1; step <= 400; step++) {
        NewZelph();
        bool up = (step - 1) % 200 <= 25;
        // The corner has two live neighbours, both pinned at 0. On an up step S is -2 * 200 =
        // -400, the force -64 and the result 200 - 64 = 136. On a down step height and velocity
        // are both 0, so it stays 0.
        ASSERT_EQ(Pnext(1, 1), up ? 136 : 0) << "step " << step;
        Flip();
    }
}

TEST(SpringMesh, RepinnedSideKeepsItsLastValuesInBothFrames) {
    StartFromRest(15, 15);
    bTopFree = 1;
    for (int step = 0; step < 40; step++) {
        NewZelph();
        Flip();
    }
    bTopFree = 0;
    std::vector<int16_t> frame0, frame1;
    for (int c = 0; c <= 13; c++) {
        frame0.push_back(Node(pPos, 0, 0, c));
        frame1.push_back(Node(pPos, 1, 0, c));
    }
    // If both frames held the same row, a step that copied one into the other would go unnoticed.
    // The next check rules out a row of 14 zeros, which would look the same as a cleared side.
    ASSERT_NE(frame0, frame1);
    ASSERT_NE(std::count(frame0.begin(), frame0.end(), 0), 14);
    for (int step = 0; step < 50; step++) {
        NewZelph();
        Flip();
    }
    for (int c = 0; c <= 13; c++) {
        EXPECT_EQ(Node(pPos, 0, 0, c), frame0[size_t(c)]) << "column " << c;
        EXPECT_EQ(Node(pPos, 1, 0, c), frame1[size_t(c)]) << "column " << c;
    }
}

// A gravity of 1e-300 leaves every integer force as it is, so the general conversion
// path must follow the quick one bit for bit.
TEST(SpringMesh, GeneralConversionMatchesTheQuickOneOverALongRun) {
    std::vector<int16_t> quick;
    // Adding 1e-300 to a nonzero integer force such as -3 rounds back to -3 in a double, and added
    // to 0 it is truncated away. Both runs must therefore agree.
    for (double g : {0.0, 1e-300}) {
        // Both passes begin with zeroed grids and clock 0 and then set the same sides and
        // constants, so gravity is the only difference.
        StartFromRest(20, 23);
        gravity = g;
        bTopFree = bLeftFree = bRightFree = 1;
        springConst = 0.2;
        dampFactor = 0.0002;
        for (int step = 0; step < 600; step++) {
            NewZelph();
            Flip();
        }
        // Both frames of positions and velocities are kept, 920 values from each grid.
        std::vector<int16_t> state(pPos, pPos + 2 * 20 * 23);
        state.insert(state.end(), pVel, pVel + 2 * 20 * 23);
        // The first pass, with gravity 0, stores its result; the second is compared with it.
        if (quick.empty()) {
            quick = state;
        } else {
            EXPECT_EQ(state, quick);
        }
    }
}

}  // namespace
