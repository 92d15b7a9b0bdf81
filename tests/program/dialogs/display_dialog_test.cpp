// The Display dialog of the program, opened from its menu and used with the mouse and
// the keyboard as a person would.
#include "platform/observe.h"
#include "render/render.h"
#include "render/view.h"
#include "shell/open_dialogs.h"
#include "sim/sim.h"
#include "tests/program/dialogs/program_checks.h"
#include "tests/support/dialog_fixture.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace programtest;
using Type = platform::InputEvent::Type;

// Looked up on each call, because the dialog and its bars exist only after a script step has
// opened it.
HWND Rows() { return GetDlgItem(hDisplayDlg, IDC_ROW_SCROLL); }

// The texts are compared whole, including the leading space that the program puts before each
// label.
void ExpectLabels(const char* rows, const char* cols, const char* perspective) {
    EXPECT_EQ(ItemText(hDisplayDlg, IDC_ROW_LABEL), rows);
    EXPECT_EQ(ItemText(hDisplayDlg, IDC_COL_LABEL), cols);
    EXPECT_EQ(ItemText(hDisplayDlg, IDC_PERSP_LABEL), perspective);
}

TEST(DisplayDialog, OpensWithTheDefaults) {
    RunProgram({
        "menu Display",
        [] {
            ASSERT_EQ(bDisplayDialogExists, 1);
            ExpectLabels(" rows: 15", " cols: 15", " perspective: 25");
            // The label and the thumb are set separately, so both are checked against the same
            // value.
            EXPECT_EQ(ThumbOf(hDisplayDlg, IDC_PERSP_SCROLL), 25);
            for (int16_t pin : {IDC_PIN_RIGHT, IDC_PIN_TOP, IDC_PIN_LEFT, IDC_PIN_BOTTOM})
                EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, pin), 1u) << pin;
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, IDC_MONO), 1u) << "Mono, selected by the main window";
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, IDC_STEREO) + IsDlgButtonChecked(hDisplayDlg, IDC_LIGHTING), 0u);
            EXPECT_EQ(FocusId(), IDC_DONE) << "the first tab stop, Done";
        },
    });
}

// The rows and columns arrows at their limits still relabel and restart the mesh.
TEST(DisplayDialog, ArrowsAtTheLimitsKeepTheCountButZeroTheGrids) {
    // Both counts are set before the program starts, so the dialog opens with rows at the upper
    // limit and columns at the lower one.
    numRows = 100;
    numCols = 3;
    int before = 0;
    RunProgram({
        "menu Display",
        [&] {
            // The grids are disturbed first. Otherwise a flat grid afterwards could simply be one
            // that nobody had touched.
            StirGrids();
            // The count is taken once the dialog is open, so allocations made while the program
            // starts are left out.
            before = ReAllocations();
        },
        "dialog Display scroll IDC_ROW_SCROLL lineup",
        [&] {
            EXPECT_EQ(numRows, 100);
            EXPECT_EQ(ItemText(hDisplayDlg, IDC_ROW_LABEL), " rows: 100");
            EXPECT_TRUE(GridsAreFlat());
            // One arrow click sends two messages, and each message allocates two grids anew: 2 * 2
            // = 4, even though the count stays at 100.
            EXPECT_EQ(ReAllocations() - before, 4) << "both grids, for the line code and for SB_ENDSCROLL";
        },
        "dialog Display scroll IDC_COL_SCROLL linedown",
        [] {
            // On these vertical bars the up arrow adds and the down arrow takes away, so the lower
            // limit is met with linedown.
            EXPECT_EQ(numCols, 3);
            EXPECT_EQ(ItemText(hDisplayDlg, IDC_COL_LABEL), " cols: 3");
        },
        "dialog Display scroll IDC_COL_SCROLL lineup",
        "dialog Display scroll IDC_ROW_SCROLL linedown",
        [] {
            // Steps away from the limits still work: columns go from 3 to 4 and rows from 100 to
            // 99.
            EXPECT_EQ(numCols, 4);
            EXPECT_EQ(numRows, 99);
        },
    });
}

// One scroll code from one bar, from a start the clamps leave alone unless the row is
// about a clamp. A code a click can give goes in as that click (the script line); the
// others, which no part of the bar sends on its own (page codes of the arrows-only rows
// and columns bars, a release without a drag, the end of a scroll), go in as the message
// the bar would send.
struct DisplayScroll {
    const char* name;
    int16_t rows, cols, perspective;  // before
    // When this is set, the message fields below are ignored and hold zeros in the table.
    const char* line;                 // a script line, or nullptr for the message below
    int16_t bar;  // for the message
    WPARAM code;
    // The position sent with the message. The thumb rows for rows and columns send 80 and expect
    // the count to stay at 50.
    int16_t thumb;
    // All three values are checked in every row, so a code that changes the wrong one is caught
    // too.
    int16_t endRows, endCols, endPerspective;
};

// The buffer is bounded and easily holds the longest label used here, " perspective: 100".
std::string Label(const char* format, int value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// The test library finds this by the type of its argument, so it has to stay in the same namespace
// as the row. A failure then prints the row's name in place of raw bytes.
void PrintTo(const DisplayScroll& row, std::ostream* out) { *out << row.name; }

class DisplayScrollTable : public ::testing::TestWithParam<DisplayScroll> {};

TEST_P(DisplayScrollTable, StoresTheValueAndRelabels) {
    const DisplayScroll& row = GetParam();
    // The globals are set before the program runs, so the dialog reads them as its starting values
    // when it opens.
    numRows = row.rows;
    numCols = row.cols;
    std::vector<ProgramStep> steps = {"menu Display"};
    // The program starts at 25, so only other values need a drag to get there. Dragging also moves
    // the stored value of the bar, which setting the variable alone would not.
    if (row.perspective != 25)
        steps.push_back("dialog Display drag IDC_PERSP_SCROLL " + std::to_string(row.perspective));
    int before = 0;
    // The step captures locals by reference. That holds because RunProgram is called in this same
    // function, while they are still alive.
    steps.push_back([&] {
        // If the drag missed its target, the expected end values would mean nothing, so the step
        // stops here.
        ASSERT_EQ(fd, row.perspective);
        // Stirring comes after the setup and right before the scroll under test, so only that
        // scroll can have flattened the grids.
        StirGrids();
        before = ReAllocations();
    });
    if (row.line) {
        steps.push_back(row.line);
    } else {
        steps.push_back([&] {
            // The perspective bar is horizontal and the other two are vertical, and the dialog
            // receives them as different messages.
            UINT msg = row.bar == IDC_PERSP_SCROLL ? WM_HSCROLL : WM_VSCROLL;
            HWND bar = GetDlgItem(hDisplayDlg, row.bar);
            // The message carries the code in wParam, the thumb position in the low word of lParam
            // and the bar's handle in the high word. The answer 1 means that the dialog handled
            // it, even for codes that change nothing.
            EXPECT_EQ(SendMessage(hDisplayDlg, msg, row.code, MAKELONG(WORD(row.thumb), bar)), 1);
        });
    }
    steps.push_back([&] {
        EXPECT_EQ(numRows, row.endRows);
        EXPECT_EQ(numCols, row.endCols);
        EXPECT_EQ(fd, row.endPerspective);
        // The thumb is checked apart from the variable, since a code could change one without the
        // other.
        EXPECT_EQ(ThumbOf(hDisplayDlg, IDC_PERSP_SCROLL), row.endPerspective) << "the stored perspective value";
        EXPECT_EQ(ItemText(hDisplayDlg, IDC_ROW_LABEL), Label(" rows: %d", row.endRows));
        EXPECT_EQ(ItemText(hDisplayDlg, IDC_COL_LABEL), Label(" cols: %d", row.endCols));
        EXPECT_EQ(ItemText(hDisplayDlg, IDC_PERSP_LABEL), Label(" perspective: %d", row.endPerspective));
        // Every message of the rows and columns bars restarts the mesh at its size; the
        // perspective bar leaves the grids alone.
        bool perspective = std::string(row.name).starts_with("Perspective");
        // Only growth is asked for, not an exact count: an arrow click arrives as two messages,
        // while a message sent directly is one.
        EXPECT_EQ(ReAllocations() > before, !perspective);
        EXPECT_EQ(GridsAreFlat(), !perspective);
    });
    // The stored perspective value is the base of the next step.
    steps.push_back("dialog Display scroll IDC_PERSP_SCROLL lineleft");
    // A line left takes 5 away but stops at 5. After a row ending at 46 it gives 41, and after the
    // one clamped to 5 it stays at 5. A stale thumb value would give another result.
    steps.push_back([&] { EXPECT_EQ(fd, row.endPerspective > 10 ? row.endPerspective - 5 : 5); });
    RunProgram(steps);
}

// Expected values restated by hand: rows and columns +1/-1 a line, +5/-5 a page, within
// 3..100; perspective -5/+5 a line, -10/+10 a page, within 5..100; a drag sets it.
const DisplayScroll kDisplayScrolls[] = {
    {"RowsLineUp", 50, 40, 25, "dialog Display scroll IDC_ROW_SCROLL lineup", 0, 0, 0, 51, 40, 25},
    {"RowsLineDown", 50, 40, 25, "dialog Display scroll IDC_ROW_SCROLL linedown", 0, 0, 0, 49, 40, 25},
    {"RowsPageUp", 50, 40, 25, nullptr, IDC_ROW_SCROLL, SB_PAGEUP, 0, 55, 40, 25},
    {"RowsPageDown", 50, 40, 25, nullptr, IDC_ROW_SCROLL, SB_PAGEDOWN, 0, 45, 40, 25},
    {"RowsThumbTrack", 50, 40, 25, nullptr, IDC_ROW_SCROLL, SB_THUMBTRACK, 80, 50, 40, 25},
    {"RowsThumbPosition", 50, 40, 25, nullptr, IDC_ROW_SCROLL, SB_THUMBPOSITION, 80, 50, 40, 25},
    {"RowsTop", 50, 40, 25, nullptr, IDC_ROW_SCROLL, SB_TOP, 0, 50, 40, 25},
    {"RowsBottom", 50, 40, 25, nullptr, IDC_ROW_SCROLL, SB_BOTTOM, 0, 50, 40, 25},
    {"RowsEndScroll", 50, 40, 25, nullptr, IDC_ROW_SCROLL, SB_ENDSCROLL, 0, 50, 40, 25},
    {"RowsPageUpClampsAt100", 98, 40, 25, nullptr, IDC_ROW_SCROLL, SB_PAGEUP, 0, 100, 40, 25},
    {"RowsLineUpStaysAt100", 100, 40, 25, "dialog Display scroll IDC_ROW_SCROLL lineup", 0, 0, 0, 100, 40, 25},
    {"RowsPageDownClampsAt3", 5, 40, 25, nullptr, IDC_ROW_SCROLL, SB_PAGEDOWN, 0, 3, 40, 25},
    {"RowsLineDownStaysAt3", 3, 40, 25, "dialog Display scroll IDC_ROW_SCROLL linedown", 0, 0, 0, 3, 40, 25},
    {"ColsLineUp", 30, 50, 25, "dialog Display scroll IDC_COL_SCROLL lineup", 0, 0, 0, 30, 51, 25},
    {"ColsLineDown", 30, 50, 25, "dialog Display scroll IDC_COL_SCROLL linedown", 0, 0, 0, 30, 49, 25},
    {"ColsPageUp", 30, 50, 25, nullptr, IDC_COL_SCROLL, SB_PAGEUP, 0, 30, 55, 25},
    {"ColsPageDown", 30, 50, 25, nullptr, IDC_COL_SCROLL, SB_PAGEDOWN, 0, 30, 45, 25},
    {"ColsThumbTrack", 30, 50, 25, nullptr, IDC_COL_SCROLL, SB_THUMBTRACK, 80, 30, 50, 25},
    {"ColsThumbPosition", 30, 50, 25, nullptr, IDC_COL_SCROLL, SB_THUMBPOSITION, 80, 30, 50, 25},
    {"ColsEndScroll", 30, 50, 25, nullptr, IDC_COL_SCROLL, SB_ENDSCROLL, 0, 30, 50, 25},
    {"ColsPageUpClampsAt100", 30, 98, 25, nullptr, IDC_COL_SCROLL, SB_PAGEUP, 0, 30, 100, 25},
    {"ColsLineUpStaysAt100", 30, 100, 25, "dialog Display scroll IDC_COL_SCROLL lineup", 0, 0, 0, 30, 100, 25},
    {"ColsPageDownClampsAt3", 30, 5, 25, nullptr, IDC_COL_SCROLL, SB_PAGEDOWN, 0, 30, 3, 25},
    {"ColsLineDownStaysAt3", 30, 3, 25, "dialog Display scroll IDC_COL_SCROLL linedown", 0, 0, 0, 30, 3, 25},
    {"PerspectiveLineLeft", 15, 15, 51, "dialog Display scroll IDC_PERSP_SCROLL lineleft", 0, 0, 0, 15, 15, 46},
    {"PerspectiveLineRight", 15, 15, 51, "dialog Display scroll IDC_PERSP_SCROLL lineright", 0, 0, 0, 15, 15, 56},
    {"PerspectivePageLeft", 15, 15, 51, "dialog Display scroll IDC_PERSP_SCROLL pageleft", 0, 0, 0, 15, 15, 41},
    {"PerspectivePageRight", 15, 15, 51, "dialog Display scroll IDC_PERSP_SCROLL pageright", 0, 0, 0, 15, 15, 61},
    {"PerspectiveThumbTrack", 15, 15, 51, "dialog Display drag IDC_PERSP_SCROLL 37", 0, 0, 0, 15, 15, 37},
    {"PerspectiveThumbPosition", 15, 15, 51, nullptr, IDC_PERSP_SCROLL, SB_THUMBPOSITION, 80, 15, 15, 51},
    {"PerspectiveTop", 15, 15, 51, nullptr, IDC_PERSP_SCROLL, SB_TOP, 0, 15, 15, 51},
    {"PerspectiveEndScroll", 15, 15, 51, nullptr, IDC_PERSP_SCROLL, SB_ENDSCROLL, 0, 15, 15, 51},
    {"PerspectivePageLeftClampsAt5", 15, 15, 7, "dialog Display scroll IDC_PERSP_SCROLL pageleft", 0, 0, 0, 15, 15, 5},
    {"PerspectiveLineLeftClampsAt5", 15, 15, 9, "dialog Display scroll IDC_PERSP_SCROLL lineleft", 0, 0, 0, 15, 15, 5},
    {"PerspectivePageRightClampsAt100", 15, 15, 97, "dialog Display scroll IDC_PERSP_SCROLL pageright", 0, 0, 0,
     15, 15, 100},
    {"PerspectiveLineRightClampsAt100", 15, 15, 98, "dialog Display scroll IDC_PERSP_SCROLL lineright", 0, 0, 0,
     15, 15, 100},
};

// The row's name becomes part of the test's name, so it must be unique in the table and contain
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(EveryCode, DisplayScrollTable, ::testing::ValuesIn(kDisplayScrolls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayDialog, DefaultsRestoreSizeAndPerspectiveButNotModeOrPins) {
    // Both counts start away from 15, so finding 15 later shows that the button restored them.
    numRows = 40;
    numCols = 60;
    RunProgram({
        "menu Display",
        "dialog Display drag IDC_PERSP_SCROLL 60",
        "dialog Display scroll IDC_PERSP_SCROLL pageright",
        "dialog Display scroll IDC_PERSP_SCROLL pageright",
        "dialog Display click IDC_STEREO",
        "dialog Display click IDC_PIN_TOP",
        [] {
            // The drag sets 60 and two page steps add 10 each, which gives 80. This confirms the
            // setup before Defaults is clicked.
            ASSERT_EQ(fd, 80);
            StirGrids();
        },
        "dialog Display click IDC_DEFAULTS",
        [] {
            EXPECT_EQ(numRows, 15);
            EXPECT_EQ(numCols, 15);
            EXPECT_EQ(fd, 25);
            EXPECT_EQ(ThumbOf(hDisplayDlg, IDC_PERSP_SCROLL), 25);
            ExpectLabels(" rows: 15", " cols: 15", " perspective: 25");
            // Defaults also restarts the mesh, since the grids stirred before the click are flat
            // after it.
            EXPECT_TRUE(GridsAreFlat());
            // The stereo mode and the freed top edge were chosen before the click and must outlive
            // it.
            EXPECT_EQ(bStereo, 1);
            EXPECT_EQ(bTopFree, 1);
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, IDC_PIN_TOP), 0u);
        },
    });
}

TEST(DisplayDialog, PinBoxesAndFlagsStayInStep) {
    RunProgram({
        "menu Display",
        "dialog Display click IDC_PIN_TOP",
        [] {
            // Box and flag are opposites: a checked box means a pinned edge, and the flag is 1
            // when the edge is free. The second click must bring both back.
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, IDC_PIN_TOP), 0u);
            EXPECT_EQ(bTopFree, 1);
        },
        "dialog Display click IDC_PIN_TOP",
        [] {
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, IDC_PIN_TOP), 1u);
            EXPECT_EQ(bTopFree, 0);
        },
        "dialog Display click IDC_PIN_LEFT",
        "dialog Display click IDC_PIN_BOTTOM",
        "dialog Display click IDC_PIN_RIGHT",
        [] {
            // The three flags are added up, so 3 means that each edge is free and the 0 below
            // means that each box is clear.
            EXPECT_EQ(bLeftFree + bBottomFree + bRightFree, 3);
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, IDC_PIN_LEFT) + IsDlgButtonChecked(hDisplayDlg, IDC_PIN_BOTTOM) +
                          IsDlgButtonChecked(hDisplayDlg, IDC_PIN_RIGHT),
                      0u);
        },
    });
}

// Refused, the radio buttons show the mode in force again, whichever it is.
struct RefusedLighting {
    // Clicking the mode first makes sure that the refusal has a known mode to return to.
    const char* before;  // the mode clicked first
    // The first value is the stereo flag expected after the refusal, the second the radio button
    // that must be the checked one.
    int16_t stereo, shown;
};

class LightingRefused : public ::testing::TestWithParam<RefusedLighting> {};

TEST_P(LightingRefused, WhenTheDisplayHasTooFewFreeColours) {
    const RefusedLighting c = GetParam();
    // The palette is set before the program starts, so the shortage is in place when the lighting
    // mode is asked for.
    gdi::SetDisplayPalette(256, 250);  // 6 free entries
    RunProgram({
        "menu Display",
        c.before,
        "dialog Display click IDC_LIGHTING",
        [&] {
            ASSERT_EQ(bNotEnoughColors, 1);
            // The mode must not be half entered: the colour flag stays off and the stereo flag
            // keeps its earlier value.
            EXPECT_EQ(bColor, 0);
            EXPECT_EQ(bStereo, c.stereo);
            const auto& boxes = platform::Headless().messageBoxes();
            // Exactly one box is expected, so a single refused click does not warn twice.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Not Enough Colors");
            EXPECT_EQ(boxes[0].caption, "Warning");
            // All three buttons are checked, because the click may already have moved the mark to
            // the lighting button. It has to go back.
            for (int16_t id : {IDC_MONO, IDC_STEREO, IDC_LIGHTING})
                EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, id), id == c.shown ? 1u : 0u) << id;
        },
    });
}

// The stereo flag alone tells the two rows apart, so it is enough to name them.
INSTANTIATE_TEST_SUITE_P(FromEachMode, LightingRefused,
                         ::testing::Values(RefusedLighting{"dialog Display click IDC_MONO", 0, IDC_MONO},
                                           RefusedLighting{"dialog Display click IDC_STEREO", 1, IDC_STEREO}),
                         [](const auto& info) { return info.param.stereo ? "Stereo" : "Mono"; });

TEST(DisplayDialog, MonoAfterStereoDrawsTheNextFramesWhite) {
    RunProgram({
        "menu Run",
        "menu Display",
        "dialog Display click IDC_STEREO",
        "frames 3",
        [] {
            EXPECT_EQ(bStereo, 1);
            // The count is a lower bound, since how many pixels the lines cover depends on the
            // shape of the mesh in that frame.
            EXPECT_GT(ShownInMain(gdi::Rgb(255, 0, 0)), 50) << "the red view";
        },
        "dialog Display click IDC_MONO",
        "frames 3",
        [] {
            EXPECT_EQ(bStereo + bColor, 0);
            // No red at all may remain: one pixel left over would mean that the old view was not
            // erased or is still being drawn.
            EXPECT_EQ(ShownInMain(gdi::Rgb(255, 0, 0)), 0);
            EXPECT_GT(ShownInMain(gdi::Rgb(255, 255, 255)), 300);
        },
    });
}

TEST(DisplayDialog, ReopenedAfterDoneItShowsTheValuesInForce) {
    RunProgram({
        "menu Display",
        "dialog Display scroll IDC_ROW_SCROLL lineup",
        "dialog Display drag IDC_PERSP_SCROLL 60",
        "dialog Display click IDC_STEREO",
        "dialog Display click IDC_PIN_BOTTOM",
        "dialog Display click IDC_DONE",
        [] {
            // The flag and the window must agree, since a flag left at 1 would say that a closed
            // dialog is still open.
            EXPECT_EQ(bDisplayDialogExists, 0);
            EXPECT_FALSE(IsWindow(hDisplayDlg));
        },
        "menu Display",
        [] {
            // One arrow click made 15 rows into 16, the drag set 60, and the columns were left
            // alone.
            ExpectLabels(" rows: 16", " cols: 15", " perspective: 60");
            EXPECT_EQ(ThumbOf(hDisplayDlg, IDC_PERSP_SCROLL), 60);
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, IDC_STEREO), 1u);
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, IDC_MONO), 0u);
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, IDC_PIN_BOTTOM), 0u) << "the bottom edge is free";
            // An edge that was not touched is checked as well, to show that only the clicked box
            // comes back clear.
            EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, IDC_PIN_TOP), 1u);
        },
    });
}

TEST(DisplayDialog, TabGoesRoundItsTabStopsAndSpacePressesTheFocusedOne) {
    // Filled by the steps while the program runs and compared after it has ended, so it must
    // outlive the run.
    std::vector<int16_t> focus;
    std::vector<ProgramStep> steps = {"menu Display"};
    // The dialog opens with the focus on Done. Five tabs therefore pass the four pin boxes and
    // come back to Done, closing the circle.
    for (int i = 0; i < 5; ++i) {
        steps.push_back("key press tab");
        steps.push_back([&] { focus.push_back(FocusId()); });
    }
    // A sixth tab goes from Done to the right pin, and Space then acts like a click on it,
    // clearing the box and freeing the edge.
    steps.push_back("key press tab");
    steps.push_back("key press space");
    steps.push_back([&] {
        EXPECT_EQ(bRightFree, 1);
        EXPECT_EQ(IsDlgButtonChecked(hDisplayDlg, IDC_PIN_RIGHT), 0u);
    });
    // Going back one stop from the right pin reaches Done again, so the circle also works in
    // reverse.
    steps.push_back("key press shift+tab");
    steps.push_back("key press space");
    steps.push_back([] { EXPECT_EQ(bDisplayDialogExists, 0) << "Space on Done closed the dialog"; });
    RunProgram(steps);
    EXPECT_EQ(focus, (std::vector<int16_t>{IDC_PIN_RIGHT, IDC_PIN_TOP, IDC_PIN_LEFT, IDC_PIN_BOTTOM, IDC_DONE}));
}

TEST(DisplayDialog, AHeldArrowRepeats) {
    std::vector<ProgramStep> steps = {
        "menu Display",
        [] {
            // The test clock is put in place before the press, so the delay before the first
            // repeat is measured on a clock that the test controls.
            dialogtest::UseTestClock();
            dialogtest::QueueMouse(Rows(), Type::MouseMove, 9, 5);
            // The button goes down and stays down. The release is queued only after the loop
            // below.
            dialogtest::QueueMouse(Rows(), Type::ButtonDown, 9, 5);
        },
        "frames 1",
    };
    // Fifty steps of 10 ms make 500 ms. Each step is followed by a frame, so the program can see
    // every repeat time instead of jumping over several at once.
    for (int held = 0; held < 500; held += 10) {
        steps.push_back([] { dialogtest::Tick(10); });
        steps.push_back("frames 1");
    }
    // The release comes after the last frame of the loop, so the repeat due at exactly 500 ms is
    // still counted.
    steps.push_back([] { dialogtest::QueueMouse(Rows(), Type::ButtonUp, 9, 5); });
    steps.push_back("frames 1");
    // The repeats fall at 200, 250, 300, 350, 400, 450 and 500 ms, which makes 7. With the press
    // itself that is 15 + 1 + 7 = 23 rows.
    steps.push_back([] { EXPECT_EQ(numRows, 15 + 1 + 7) << "the press, then repeats at 200, 250, ... 500 ms"; });
    RunProgram(steps);
}

}  // namespace
