// The handle table: numbers handed out in turn, freed numbers reused oldest first once the
// 16-bit numbers have come round, objects kept where they are while the table grows.
#include "platform/kernel/handle_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::unique_ptr<int> Value(int v) { return std::make_unique<int>(v); }

TEST(HandleTable, ObjectsStayWhereTheyAreWhileTheTableGrows) {
    kernel::HandleTable<int> table(0x10);
    std::vector<const int*> where;
    for (int i = 0; i < 3000; ++i) {
        uint16_t h = table.add(Value(i));
        ASSERT_EQ(h, 0x10 + i);
        where.push_back(table.get(h));
    }
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(table.get(uint16_t(0x10 + i)), where[size_t(i)]);
        ASSERT_EQ(*where[size_t(i)], i);
    }
    EXPECT_EQ(table.get(0x0F), nullptr);
    EXPECT_EQ(table.get(0xFFFF), nullptr);
    EXPECT_EQ(table.live(), 3000u);
}

TEST(HandleTable, FreedNumbersComeBackOldestFirstOnceTheNumbersHaveComeRound) {
    kernel::HandleTable<int> table(0xFFF0);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(table.add(Value(i)), 0xFFF0 + i);
    EXPECT_EQ(table.add(Value(99)), 0);  // every number in use
    EXPECT_EQ(*table.remove(0xFFF3), 3);
    EXPECT_EQ(table.remove(0xFFF3), nullptr);  // already free
    EXPECT_EQ(*table.remove(0xFFF1), 1);
    EXPECT_EQ(*table.remove(0xFFF8), 8);
    EXPECT_EQ(table.get(0xFFF1), nullptr);
    EXPECT_EQ(table.live(), 13u);
    // In the order they were freed, one freed meanwhile last, then none.
    EXPECT_EQ(table.add(Value(30)), 0xFFF3);
    EXPECT_EQ(table.add(Value(10)), 0xFFF1);
    table.remove(0xFFF5);
    EXPECT_EQ(table.add(Value(80)), 0xFFF8);
    EXPECT_EQ(table.add(Value(50)), 0xFFF5);
    EXPECT_EQ(table.add(Value(99)), 0);
    // The queue ran dry: a number freed now is the next.
    table.remove(0xFFF0);
    EXPECT_EQ(table.add(Value(0)), 0xFFF0);
    EXPECT_EQ(table.add(Value(99)), 0);
    EXPECT_EQ(*table.get(0xFFF3), 30);
    EXPECT_EQ(*table.get(0xFFF5), 50);
    EXPECT_EQ(table.live(), 16u);
}

}  // namespace
