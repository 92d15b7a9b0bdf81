// The contract of movable global memory that the grids and the sine table rely on.
#include "platform/observe.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Checks how a movable block behaves from allocation through locking and resizing to its release,
// and how a failure can be injected into those calls. Contents are reached only through the
// pointer from GlobalLock, which AllBytesAre then scans. The last test arms a fault with FailCall
// and uses CallSucceeds to see which call it hits.
bool AllBytesAre(const void* p, DWORD bytes, unsigned char value) {
    auto* b = static_cast<const unsigned char*>(p);
    return std::all_of(b, b + bytes, [value](unsigned char x) { return x == value; });
}

TEST(GlobalMemory, ZeroInitBlockHasTheRequestedSizeAndOnlyZeros) {
    for (DWORD bytes : {36u, 900u, 3200u, 40000u}) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        ASSERT_NE(h, 0);
        EXPECT_EQ(GlobalSize(h), bytes);
        void* p = GlobalLock(h);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(AllBytesAre(p, bytes, 0)) << bytes;
        GlobalUnlock(h);
        EXPECT_EQ(GlobalFree(h), 0);
    }
}

TEST(GlobalMemory, LockGivesTheSameBlockEveryTimeUntilItIsResized) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 64);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    std::memset(p, 0xAB, 64);
    GlobalUnlock(h);
    void* again = GlobalLock(h);
    // Although the block is movable, unlocking it does not change its address or its contents.
    EXPECT_EQ(again, p);
    EXPECT_TRUE(AllBytesAre(again, 64, 0xAB));
}

TEST(GlobalMemory, ReAllocKeepsTheHandleTakesTheNewSizeAndZeroFillsGrowth) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 900);
    std::memset(GlobalLock(h), 0x11, 900);
    GlobalUnlock(h);
    // From 900 bytes the block grows, shrinks, keeps its size and shrinks again.
    for (DWORD bytes : {40000u, 900u, 900u, 36u}) {
        ASSERT_EQ(GlobalReAlloc(h, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
        EXPECT_EQ(GlobalSize(h), bytes);
        void* p = GlobalLock(h);
        ASSERT_NE(p, nullptr);
        // Only the growth step checks contents: the first 900 bytes keep 0x11 and the 39100 new
        // ones are zero.
        if (bytes == 40000u) {
            EXPECT_TRUE(AllBytesAre(p, 900, 0x11));
            EXPECT_TRUE(AllBytesAre(static_cast<unsigned char*>(p) + 900, 40000 - 900, 0));
        }
        GlobalUnlock(h);
    }
}

TEST(GlobalMemory, FreedHandleIsNoLongerABlock) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    EXPECT_EQ(GlobalFree(h), 0);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalReAlloc(h, 32, GMEM_MOVEABLE), 0);
}

// Makes one call of the operation; true when it succeeded.
bool CallSucceeds(kernel::Fault op, HGLOBAL block) {
    switch (op) {
        case kernel::Fault::GlobalAlloc: return GlobalAlloc(GMEM_MOVEABLE, 8) != 0;
        case kernel::Fault::GlobalLock: return GlobalLock(block) != nullptr;
        // Asks for the 8 bytes the test's block already has, so the same block serves call after
        // call.
        case kernel::Fault::GlobalReAlloc: return GlobalReAlloc(block, 8, GMEM_MOVEABLE) != 0;
        default: return false;
    }
}

TEST(GlobalMemory, FaultHookFailsExactlyTheNthCallOfItsOperationOnly) {
    const kernel::Fault ops[] = {kernel::Fault::GlobalAlloc, kernel::Fault::GlobalLock, kernel::Fault::GlobalReAlloc};
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    for (kernel::Fault op : ops) {
        kernel::FailCall(op, 3);
        // Calls of the other operations must neither fail nor use up the count.
        for (kernel::Fault other : ops) {
            if (other != op) {
                EXPECT_TRUE(CallSucceeds(other, block));
            }
        }
        // The count starts at FailCall, not at the first call ever made: calls 1 and 2 pass, 3
        // fails, and 4 passes because the fault is spent. The block also has to survive its failed
        // lock or resize.
        EXPECT_TRUE(CallSucceeds(op, block));
        EXPECT_TRUE(CallSucceeds(op, block));
        EXPECT_FALSE(CallSucceeds(op, block));
        EXPECT_TRUE(CallSucceeds(op, block));
    }
    // Armed for the very next call, so the success below shows that ClearFaults disarmed it.
    kernel::FailCall(kernel::Fault::GlobalAlloc, 1);
    kernel::ClearFaults();
    EXPECT_TRUE(CallSucceeds(kernel::Fault::GlobalAlloc, block));
}

}  // namespace
