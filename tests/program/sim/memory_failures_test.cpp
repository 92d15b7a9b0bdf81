// Memory that cannot be had, met on the paths a user takes: the program's own start-up,
// the second Run and the Display dialog's rows arrows. Each shows its text under the
// caption "Errors" and ends the program with status 1.
#include "tests/support/program_run.h"

#include "platform/observe.h"

#include <gtest/gtest.h>

namespace {

struct Failure {
    kernel::Fault op;
    int nth;  // counted from the moment the fault is armed
    const char* text;
};

// Start-up allocates the sine table, then the velocity grid, then the position grid.
const Failure kStartUp[] = {
    {kernel::Fault::GlobalAlloc, 1, "Could not allocate sin table"},
    {kernel::Fault::GlobalLock, 1, "Could not lock sin table"},
    {kernel::Fault::GlobalAlloc, 2, "Could not allocate velocity"},
    {kernel::Fault::GlobalLock, 2, "Could not lock velocity"},
    {kernel::Fault::GlobalAlloc, 3, "Could not allocate position"},
    {kernel::Fault::GlobalLock, 3, "Could not lock position"},
};

// A reallocation takes the position grid first, then the velocity grid.
const Failure kReallocation[] = {
    {kernel::Fault::GlobalReAlloc, 1, "Could not re-allocate position"},
    {kernel::Fault::GlobalLock, 1, "Could not re-lock position"},
    {kernel::Fault::GlobalReAlloc, 2, "Could not re-allocate velocity"},
    {kernel::Fault::GlobalLock, 2, "Could not re-lock velocity"},
};

std::string Box(const Failure& f) { return std::string("\\[Errors\\] ") + f.text + "\n"; }

// Runs the steps before, arms the fault, then runs the steps after.
void RunFailing(const std::vector<std::string>& before, const Failure& f, const std::vector<std::string>& after) {
    std::vector<ProgramStep> steps(before.begin(), before.end());
    steps.push_back([f] { kernel::FailCall(f.op, f.nth); });
    steps.insert(steps.end(), after.begin(), after.end());
    RunProgram(steps);
}

TEST(MemoryFailuresDeathTest, AtStartUp) {
    for (const Failure& f : kStartUp)
        EXPECT_EXIT(
            {
                kernel::FailCall(f.op, f.nth);
                RunProgram({"frames 1"});
            },
            ::testing::ExitedWithCode(1), Box(f))
            << f.text;
}

TEST(MemoryFailuresDeathTest, WhenASecondRunRestartsTheMesh) {
    for (const Failure& f : kReallocation)
        EXPECT_EXIT(RunFailing({"menu Run", "frames 2"}, f, {"menu Run", "frames 2"}), ::testing::ExitedWithCode(1),
                    Box(f))
            << f.text;
}

TEST(MemoryFailuresDeathTest, WhenTheRowsArrowOfTheDisplayDialogResizesTheMesh) {
    for (const Failure& f : kReallocation)
        EXPECT_EXIT(RunFailing({"menu Run", "menu Display"}, f,
                               {"dialog Display scroll IDC_ROW_SCROLL lineup", "frames 2"}),
                    ::testing::ExitedWithCode(1), Box(f))
            << f.text;
}

}  // namespace
