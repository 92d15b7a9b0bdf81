// The Display dialog of the program, opened from its menu and used with the mouse and
// the keyboard as a person would.
#include "platform/gdi/device.h"
#include "render/render.h"
#include "tests/support/dialog_fixture.h"
#include "tests/program/dialogs/program_checks.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

namespace {

using namespace programtest;
using Type = platform::InputEvent::Type;

HWND Rows() { return GetDlgItem(hDisplayDlg, 110); }

void ExpectLabels(const char* rows, const char* cols, const char* perspective) {
    EXPECT_EQ(ItemText(hDisplayDlg, 250), rows);
    EXPECT_EQ(ItemText(hDisplayDlg, 251), cols);
    EXPECT_EQ(ItemText(hDisplayDlg, 999), perspective);
}

TEST(DisplayDialog, OpensWithTheDefaults) {
    RunProgram({
        "menu Display",
        [] {
            ASSERT_EQ(bDisplayDialogExists, 1);
            ExpectLabels(" rows: 15", " cols: 15", " perspective: 25");
            EXPECT_EQ(ThumbOf(hDisplayDlg, 104), 25);
            for (int16_t pin : {106, 112, 113, 114}) EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, pin), 1u) << pin;
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 107), 1u) << "Mono, selected by the main window";
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 108) + IsDlgButtonChecked(hDisplayDlg, 109), 0u);
            EXPECT_EQ(FocusId(), 203) << "the first tab stop, Done";
        },
    });
}

// The rows and columns arrows at their limits still relabel and restart the mesh.
TEST(DisplayDialog, ArrowsAtTheLimitsKeepTheCountButZeroTheGrids) {
    numRows = 100;
    numCols = 3;
    int before = 0;
    RunProgram({
        "menu Display",
        [&] {
            StirGrids();
            before = ReAllocations();
        },
        "dialog Display scroll 110 lineup",
        [&] {
            EXPECT_EQ(numRows, 100);
            EXPECT_EQ(ItemText(hDisplayDlg, 250), " rows: 100");
            EXPECT_TRUE(GridsAreFlat());
            EXPECT_EQ(ReAllocations() - before, 4) << "both grids, for the line code and for SB_ENDSCROLL";
        },
        "dialog Display scroll 111 linedown",
        [] {
            EXPECT_EQ(numCols, 3);
            EXPECT_EQ(ItemText(hDisplayDlg, 251), " cols: 3");
        },
        "dialog Display scroll 111 lineup",
        "dialog Display scroll 110 linedown",
        [] {
            EXPECT_EQ(numCols, 4);
            EXPECT_EQ(numRows, 99);
        },
    });
}

// The rows arrows fill their bar, which has no page area a click could reach: the page
// codes are sent as the bar would send them.
TEST(DisplayDialog, RowsPageByFiveWithinTheLimits) {
    auto page = [](WPARAM code) { SendMessage(hDisplayDlg, WM_VSCROLL, code, MAKELONG(0, Rows())); };
    numRows = 98;
    RunProgram({
        "menu Display",
        [&] {
            page(SB_PAGEUP);
            EXPECT_EQ(numRows, 100);
            numRows = 5;
            page(SB_PAGEDOWN);
            EXPECT_EQ(numRows, 3);
            EXPECT_EQ(ItemText(hDisplayDlg, 250), " rows: 3");
        },
    });
}

TEST(DisplayDialog, PerspectiveStepsAndDragsWithinItsRange) {
    RunProgram({
        "menu Display",
        "dialog Display drag 104 100",
        "dialog Display scroll 104 lineright",
        [] {
            EXPECT_EQ(fd, 100);
            EXPECT_EQ(ThumbOf(hDisplayDlg, 104), 100);
        },
        "dialog Display drag 104 7",
        "dialog Display scroll 104 pageleft",
        [] {
            EXPECT_EQ(fd, 5);
            EXPECT_EQ(ThumbOf(hDisplayDlg, 104), 5);
        },
        "dialog Display drag 104 37",
        [] {
            EXPECT_EQ(fd, 37);
            EXPECT_EQ(ThumbOf(hDisplayDlg, 104), 37);
            EXPECT_EQ(ItemText(hDisplayDlg, 999), " perspective: 37");
        },
    });
}

TEST(DisplayDialog, DefaultsRestoreSizeAndPerspectiveButNotModeOrPins) {
    numRows = 40;
    numCols = 60;
    RunProgram({
        "menu Display",
        "dialog Display drag 104 60",
        "dialog Display scroll 104 pageright",
        "dialog Display scroll 104 pageright",
        "dialog Display click 108",
        "dialog Display click 112",
        [] {
            ASSERT_EQ(fd, 80);
            StirGrids();
        },
        "dialog Display click 103",
        [] {
            EXPECT_EQ(numRows, 15);
            EXPECT_EQ(numCols, 15);
            EXPECT_EQ(fd, 25);
            EXPECT_EQ(ThumbOf(hDisplayDlg, 104), 25);
            ExpectLabels(" rows: 15", " cols: 15", " perspective: 25");
            EXPECT_TRUE(GridsAreFlat());
            EXPECT_EQ(bStereo, 1);
            EXPECT_EQ(bTopFree, 1);
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 112), 0u);
        },
    });
}

TEST(DisplayDialog, PinBoxesAndFlagsStayInStep) {
    RunProgram({
        "menu Display",
        "dialog Display click 112",
        [] {
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 112), 0u);
            EXPECT_EQ(bTopFree, 1);
        },
        "dialog Display click 112",
        [] {
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 112), 1u);
            EXPECT_EQ(bTopFree, 0);
        },
        "dialog Display click 113",
        "dialog Display click 114",
        "dialog Display click 106",
        [] {
            EXPECT_EQ(bLeftFree + bBottomFree + bRightFree, 3);
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 113) + IsDlgButtonChecked(hDisplayDlg, 114) +
                          IsDlgButtonChecked(hDisplayDlg, 106),
                      0u);
        },
    });
}

TEST(DisplayDialog, LightingIsRefusedWhenTheDisplayHasTooFewFreeColours) {
    gdi::SetDisplayPalette(256, 250);  // 6 free entries
    RunProgram({
        "menu Display",
        "dialog Display click 109",
        [] {
            ASSERT_EQ(bNotEnoughColors, 1);
            EXPECT_EQ(bColor, 0);
            EXPECT_EQ(bStereo, 0);
            const auto& boxes = platform::Headless().messageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Not Enough Colors");
            EXPECT_EQ(boxes[0].caption, "Warning");
        },
    });
}

TEST(DisplayDialog, MonoAfterStereoDrawsTheNextFramesWhite) {
    RunProgram({
        "menu Run",
        "menu Display",
        "dialog Display click 108",
        "frames 3",
        [] {
            EXPECT_EQ(bStereo, 1);
            EXPECT_GT(ShownInMain(gdi::Rgb(255, 0, 0)), 50) << "the red view";
        },
        "dialog Display click 107",
        "frames 3",
        [] {
            EXPECT_EQ(bStereo + bColor, 0);
            EXPECT_EQ(ShownInMain(gdi::Rgb(255, 0, 0)), 0);
            EXPECT_GT(ShownInMain(gdi::Rgb(255, 255, 255)), 300);
        },
    });
}

TEST(DisplayDialog, ReopenedAfterDoneItShowsTheValuesInForce) {
    RunProgram({
        "menu Display",
        "dialog Display scroll 110 lineup",
        "dialog Display drag 104 60",
        "dialog Display click 108",
        "dialog Display click 114",
        "dialog Display click 203",
        [] {
            EXPECT_EQ(bDisplayDialogExists, 0);
            EXPECT_FALSE(IsWindow(hDisplayDlg));
        },
        "menu Display",
        [] {
            ExpectLabels(" rows: 16", " cols: 15", " perspective: 60");
            EXPECT_EQ(ThumbOf(hDisplayDlg, 104), 60);
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 108), 1u);
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 107), 0u);
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 114), 0u) << "the bottom edge is free";
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 112), 1u);
        },
    });
}

TEST(DisplayDialog, TabGoesRoundItsTabStopsAndSpacePressesTheFocusedOne) {
    std::vector<int16_t> focus;
    std::vector<ProgramStep> steps = {"menu Display"};
    for (int i = 0; i < 5; ++i) {
        steps.push_back("key press tab");
        steps.push_back([&] { focus.push_back(FocusId()); });
    }
    steps.push_back("key press tab");
    steps.push_back("key press space");
    steps.push_back([&] {
        EXPECT_EQ(bRightFree, 1);
        EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, 106), 0u);
    });
    steps.push_back("key press shift+tab");
    steps.push_back("key press space");
    steps.push_back([] { EXPECT_EQ(bDisplayDialogExists, 0) << "Space on Done closed the dialog"; });
    RunProgram(steps);
    EXPECT_EQ(focus, (std::vector<int16_t>{106, 112, 113, 114, 203}));
}

TEST(DisplayDialog, AHeldArrowRepeats) {
    std::vector<ProgramStep> steps = {
        "menu Display",
        [] {
            dialogtest::UseTestClock();
            dialogtest::QueueMouse(Rows(), Type::MouseMove, 9, 5);
            dialogtest::QueueMouse(Rows(), Type::ButtonDown, 9, 5);
        },
        "frames 1",
    };
    for (int held = 0; held < 500; held += 10) {
        steps.push_back([] { dialogtest::Tick(10); });
        steps.push_back("frames 1");
    }
    steps.push_back([] { dialogtest::QueueMouse(Rows(), Type::ButtonUp, 9, 5); });
    steps.push_back("frames 1");
    steps.push_back([] { EXPECT_EQ(numRows, 15 + 1 + 7) << "the press, then repeats at 200, 250, ... 500 ms"; });
    RunProgram(steps);
}

}  // namespace
