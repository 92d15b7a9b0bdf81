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

TEST(SineTable, EveryEntryIsTheSineOfTheRunningSumAndNoneIsOneOrZero) {
    Initialize();
    double angle = 0.0;
    int differsFromProduct = 0;
    for (int i = 0; i < 400; i++) {
        EXPECT_EQ(sinTab[i], std::sin(angle)) << "entry " << i;
        if (std::sin(angle) != std::sin(i * 0.0157075)) differsFromProduct++;
        angle += 0.0157075;
        EXPECT_LT(std::fabs(sinTab[i]), 1.0);
        if (i > 0) {
            EXPECT_NE(sinTab[i], 0.0);
        }
    }
    // The running sum and i * step part in the last bits; the table holds the former.
    EXPECT_GT(differsFromProduct, 0);
}

}  // namespace
