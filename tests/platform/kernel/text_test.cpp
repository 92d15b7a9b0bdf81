// Names compared without regard to case: lstrcmpi and the layer's matching of class,
// resource, library and dialog names share one comparison.
#include "platform/kernel/text.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

namespace {

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST(Text, ComparesWithoutRegardToCaseAndOrdersByFoldedBytes) {
    struct Case {
        const char *a, *b;
        int order;
    } cases[] = {
        {"ZELPH", "zelph", 0}, {"bwcc.dll", "BWCC.DLL", 0}, {"", "", 0},
        {"Display", "Displays", -1}, {"abd", "ABC", 1}, {"A", "b", -1},
        {"[", "a", -1},  // only letters fold: '[' lies between 'Z' and 'a'
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lstrcmpi(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(Sign(kernel::CompareIgnoringCase(c.a, c.b)), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(kernel::SameTextIgnoringCase(c.a, c.b), c.order == 0) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(lstrcmpi(nullptr, ""), 0) << "a missing text compares as an empty one";
}

}  // namespace
