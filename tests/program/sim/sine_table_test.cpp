// The sine table: entries of the accumulated angle, a step a little short of 2*pi/400.
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SineTable, NamedEntries) {
    Initialize();
    const std::pair<int, double> entries[] = {
        {0, 0.0}, {1, 0.0157068541}, {100, 0.999999998927}, {200, 0.0000926536}, {300, -0.999999990342},
        {399, -0.0158921382},
    };
    for (auto [i, value] : entries) EXPECT_NEAR(sinTab[i], value, 1e-10) << "entry " << i;
}

// The sine of the accumulated angle, entry by entry: the angles added up in doubles one
// step at a time and their sines worked out to 40 digits, rounded to the nearest double.
// Where the accumulated angle and i * 0.0157075 part (entries 50, 150, 199 ... 399) the
// table holds the former, which lies more than one unit in the last place away from the
// latter's sine.
TEST(SineTable, EntriesAreTheSinesOfTheAccumulatedAngle) {
    Initialize();
    const std::pair<int, double> entries[] = {
        {0, 0.0},
        {1, 0.015706854101022242},
        {2, 0.03140983299940641},
        {50, 0.7070904020014409},
        {99, 0.9998759110370882},
        {100, 0.999999998926914},
        {101, 0.9998773663335045},
        {150, 0.7071559164654729},
        {199, 0.015799496193496944},
        {200, 9.265358966315479e-05},
        {201, -0.015614211873709073},
        {250, -0.7070248814672585},
        {299, -0.9998744471570498},
        {300, -0.9999999903422263},
        {301, -0.9998788130462857},
        {350, -0.7072214248587628},
        {398, -0.0315950482060736},
        {399, -0.01589213815027442},
    };
    for (auto [i, value] : entries) {
        // Within one unit in the last place, whatever the rounding of the library's sine.
        double ulp = std::nextafter(std::fabs(value), INFINITY) - std::fabs(value);
        EXPECT_LE(std::fabs(sinTab[i] - value), ulp) << "entry " << i << " is " << sinTab[i];
    }
}

TEST(SineTable, NoEntryIsOneAndNoneButTheFirstIsZero) {
    Initialize();
    for (int i = 0; i < 400; i++) {
        EXPECT_LT(std::fabs(sinTab[i]), 1.0) << "entry " << i;
        if (i > 0) EXPECT_NE(sinTab[i], 0.0) << "entry " << i;
    }
}

}  // namespace
