// The Original wave model: its nine drivers with their phase and amplitudes, and the
// relaxation of the interior. Its private state starts fresh in every test's process.
#include "tests/program/sim/mesh_access.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct DriverSpot {
    int row, col;
    int amplitude;  // 1: amplitude1; 2: amplitude2; 3: amplitude2 + 50
    int rate, offset;
};

const DriverSpot kDrivers[9] = {
    {1, 2, 1, 30, 0}, {2, 4, 2, 25, 0},  {1, 6, 1, 19, 190}, {2, 8, 2, 20, 0}, {14, 8, 2, 5, 0},
    {7, 10, 2, 30, 0}, {9, 14, 2, 20, 0}, {12, 16, 3, 3, 0},  {7, 3, 2, 40, 0},
};

// What a driver writes at phase t with the given amplitudes.
int16_t DriverValue(const DriverSpot& d, int t, int a1, int a2) {
    int a = d.amplitude == 1 ? a1 : (d.amplitude == 2 ? a2 : a2 + 50);
    return int16_t(int(a * sinTab[(d.rate * t + d.offset) % 400]));
}

TEST(OriginalWave, FirstStepOnAFlatMeshWritesDriversIntoCurAndMeansIntoNext) {
    StartFromRest(15, 17);
    OriginalZelph();
    const int16_t driven[9] = {68, 38, -21, 30, 7, 45, 30, 7, 58};
    for (int i = 0; i < 9; i++) EXPECT_EQ(Pcur(kDrivers[i].row, kDrivers[i].col), driven[i]) << "driver " << i + 1;
    EXPECT_EQ(Pnext(1, 1), 17);
    EXPECT_EQ(Pnext(2, 3), 9);
    EXPECT_EQ(Pnext(1, 5), -5);
    EXPECT_EQ(Pnext(1, 2), 0);
}

// Phase and amplitudes in use at chosen steps from start-up: the turning points of both
// amplitudes and the phase's wrap from 400 to 0.
struct StepState {
    int step, t, a1, a2;
};

const StepState kStepStates[] = {
    {1, 1, 150, 100},   {2, 2, 149, 99},    {101, 101, 50, 0},  {102, 102, 49, 5},   {151, 151, 0, 250},
    {152, 152, 5, 255}, {171, 171, 100, 350}, {172, 172, 105, 349}, {191, 191, 200, 330},
    {192, 192, 199, 329}, {400, 400, 45, 121}, {401, 0, 50, 120}, {402, 1, 55, 119},
};

TEST(OriginalWave, DriversFollowThePhaseAndTheSwellingAndFadingAmplitudes) {
    StartFromRest(15, 17);
    int step = 0;
    for (const StepState& s : kStepStates) {
        while (step < s.step) {
            OriginalZelph();
            Flip();
            step++;
        }
        Flip();
        for (int i = 0; i < 9; i++) {
            const DriverSpot& d = kDrivers[i];
            EXPECT_EQ(Pcur(d.row, d.col), DriverValue(d, s.t, s.a1, s.a2)) << "step " << s.step << " driver " << i + 1;
        }
        Flip();
    }
}

TEST(OriginalWave, SmallMeshesGetNoDriversButPhaseAndAmplitudesAdvance) {
    const std::pair<int16_t, int16_t> sizes[] = {{15, 16}, {14, 17}, {15, 15}};
    for (auto [rows, cols] : sizes) {
        StartFromRest(rows, cols);
        OriginalZelph();
        EXPECT_TRUE(std::all_of(pPos, pPos + 2 * rows * cols, [](int16_t v) { return v == 0; }))
            << rows << "x" << cols;
    }
    numRows = 15;
    numCols = 17;
    ReAllocateGrids();
    OriginalZelph();
    for (const DriverSpot& d : kDrivers) EXPECT_EQ(Pcur(d.row, d.col), DriverValue(d, 4, 147, 97));
}

// Frame cur gets a pattern with negative sums and sums that wrap in 16 bits, frame next
// a mark: only rows 1..numRows-3 by columns 1..numCols-3 may change there.
TEST(OriginalWave, RelaxesExactlyTheInteriorOfTheLiveMeshWithTruncatedMeans) {
    const int16_t kUnwritten = 12345;
    const std::pair<int16_t, int16_t> sizes[] = {{15, 17}, {16, 18}, {5, 5}, {3, 17}, {17, 3}, {100, 100}};
    for (auto [rows, cols] : sizes) {
        StartFromRest(rows, cols);
        for (int r = 0; r < rows; r++) {
            for (int c = 0; c < cols; c++) {
                Pcur(r, c) = int16_t((r + c) % 3 == 0 ? 20000 : (r * 13 + c * 7) % 41 - 25);
                Pnext(r, c) = kUnwritten;
            }
        }
        OriginalZelph();
        for (int r = 0; r < rows; r++) {
            for (int c = 0; c < cols; c++) {
                bool relaxed = r >= 1 && r <= rows - 3 && c >= 1 && c <= cols - 3;
                int16_t expected = kUnwritten;
                if (relaxed) {
                    int16_t sum = int16_t(Pcur(r - 1, c) + Pcur(r, c - 1) + Pcur(r, c + 1) + Pcur(r + 1, c));
                    expected = int16_t(sum / 4);
                }
                ASSERT_EQ(Pnext(r, c), expected) << rows << "x" << cols << " node " << r << "," << c;
            }
        }
    }
}

// Of the frame it drives, the model writes its nine drivers and nothing else: the heights
// another model left (a free corner, a moved side) stay as they were.
TEST(OriginalWave, DrivesOnlyItsNineNodesOfTheCurrentFrame) {
    StartFromRest(15, 17);
    for (int r = 0; r < 15; r++)
        for (int c = 0; c < 17; c++) Pcur(r, c) = int16_t(100 + r * 17 + c);
    OriginalZelph();
    for (int r = 0; r < 15; r++)
        for (int c = 0; c < 17; c++) {
            bool driver = std::any_of(std::begin(kDrivers), std::end(kDrivers),
                                      [&](const DriverSpot& d) { return d.row == r && d.col == c; });
            if (!driver) EXPECT_EQ(Pcur(r, c), 100 + r * 17 + c) << "node " << r << "," << c;
        }
}

}  // namespace
