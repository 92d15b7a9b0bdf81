// The Physics dialog of the program: its two bars moved with the mouse.
#include "tests/program/dialogs/program_checks.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

namespace {

using namespace programtest;

// A bar's thumb, its value and the number its label shows.
void ExpectSpring(int16_t thumb, double value, const char* label) {
    EXPECT_EQ(ThumbOf(hPhysicsDlg, 101), thumb);
    EXPECT_DOUBLE_EQ(springConst, value);
    EXPECT_EQ(ItemText(hPhysicsDlg, 206), label);
}

void ExpectDamping(int16_t thumb, double value, const char* label) {
    EXPECT_EQ(ThumbOf(hPhysicsDlg, 200), thumb);
    EXPECT_DOUBLE_EQ(dampFactor, value);
    EXPECT_EQ(ItemText(hPhysicsDlg, 205), label);
}

TEST(PhysicsDialog, OpensWithTheDefaults) {
    RunProgram({
        "menu Physics",
        [] {
            ASSERT_EQ(bPhysicsDialogExists, 1);
            ExpectSpring(800, 0.16, "Spring Constant: 16  ");
            ExpectDamping(200, 0.04, "Damp Factor: 4  ");
        },
    });
}

TEST(PhysicsDialog, LinesAndPagesStepFromTheStoredPosition) {
    RunProgram({
        "menu Physics",
        "dialog Physics scroll 101 lineleft",
        [] { ExpectSpring(780, 0.156, "Spring Constant: 15  "); },
        "dialog Physics scroll 200 pageleft",
        [] { ExpectDamping(80, 0.016, "Damp Factor: 1  "); },
        "dialog Physics scroll 200 lineright",
        [] { ExpectDamping(100, 0.02, "Damp Factor: 2  "); },
    });
}

// At the ends the thumb covers the page area beyond it, so the last page step is taken
// from just inside the end; the arrow then finds the end reached.
TEST(PhysicsDialog, StepsStopAtTheEndsOfTheRange) {
    RunProgram({
        "menu Physics",
        "dialog Physics drag 200 0",
        "dialog Physics scroll 200 lineleft",
        [] { ExpectDamping(0, 0.0, "Damp Factor: 0  "); },
        "dialog Physics drag 101 988",
        "dialog Physics scroll 101 pageright",
        [] { ExpectSpring(1000, 0.2, "Spring Constant: 20  "); },
        "dialog Physics scroll 101 lineright",
        [] { ExpectSpring(1000, 0.2, "Spring Constant: 20  "); },
    });
}

TEST(PhysicsDialog, TheValueFollowsTheDraggedThumb) {
    RunProgram({
        "menu Physics",
        "dialog Physics drag 200 333",
        [] { ExpectDamping(333, 0.0666, "Damp Factor: 6  "); },
    });
}

TEST(PhysicsDialog, DefaultsRestoreBothBarsAndTheNextStepStartsThere) {
    RunProgram({
        "menu Physics",
        "dialog Physics drag 101 333",
        "dialog Physics scroll 200 pageright",
        "dialog Physics click 103",
        [] {
            ExpectSpring(800, 0.16, "Spring Constant: 16  ");
            ExpectDamping(200, 0.04, "Damp Factor: 4  ");
        },
        "dialog Physics scroll 101 lineleft",
        [] { ExpectSpring(780, 0.156, "Spring Constant: 15  "); },
    });
}

TEST(PhysicsDialog, ReopenedAfterDoneItShowsTheValuesInForce) {
    RunProgram({
        "menu Physics",
        "dialog Physics drag 200 333",
        "dialog Physics scroll 101 pageleft",
        "dialog Physics click 203",
        [] {
            EXPECT_EQ(bPhysicsDialogExists, 0);
            EXPECT_FALSE(IsWindow(hPhysicsDlg));
        },
        "menu Physics",
        [] {
            ExpectSpring(680, 0.136, "Spring Constant: 13  ");
            ExpectDamping(333, 0.0666, "Damp Factor: 6  ");
        },
    });
}

}  // namespace
