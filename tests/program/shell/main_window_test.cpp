// The main window and the message loop, driven through the menu, the mouse and the
// keyboard on the headless desktop.
#include "tests/support/program_run.h"

#include "platform/observe.h"
#include "render/view.h"
#include "resources/resource_ids.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "shell/surfaces.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A running count, so the tests note it beforehand and compare the difference.
int ReAllocations() { return kernel::Calls(kernel::Fault::GlobalReAlloc); }

// Each grid is read as two values per cell, 450 entries on a 15 x 15 mesh. The grids must be
// allocated for the current numRows and numCols, or the loop reads past their end.
bool GridsAreFlat() {
    for (int i = 0; i < 2 * numRows * numCols; ++i)
        if (pPos[i] != 0 || pVel[i] != 0) return false;
    return true;
}

// Searches the popups one level down only. A command that sits on the bar itself is not found and
// gives 0xFFFF.
UINT MenuFlags(UINT id) {
    for (const auto& item : user::FindMenu(hMenu)->items)
        if (item.popup)
            for (const auto& sub : item.popup->items)
                if (sub.id == id) return sub.flags;
    return 0xFFFF;
}

// The two menu entries act as a pair: exactly one carries the check mark, and it must agree with
// bOrigWave.
void ExpectModel(int16_t orig) {
    EXPECT_EQ(bOrigWave, orig);
    EXPECT_EQ(MenuFlags(IDM_ORIGINAL) & MF_CHECKED, orig ? MF_CHECKED : 0u);
    EXPECT_EQ(MenuFlags(IDM_TOLVANE) & MF_CHECKED, orig ? 0u : MF_CHECKED);
}

// The main window's client area as last shown on the desktop.
gdi::Surface ShownClient() {
    // Reads what was presented to the desktop, not hMemDC, so a picture drawn but never shown
    // would be noticed. The window must still exist, since the lookups are used without a null
    // check. ClientInSurface locates the client area inside the top-level window's surface.
    user::Window* main = user::Find(hWnd);
    const auto* shown = platform::Headless().window(main->top->backendId);
    gdi::Rect client = user::ClientInSurface(*main);
    gdi::Surface out(client.width(), client.height());
    gdi::Blit(out, out.bounds(), 0, 0, client.width(), client.height(), shown->presented, client.left,
              client.top);
    return out;
}

// Each comparison adds 0 or 1. minY leaves out the rows above it, for checks on the lower part of
// a picture.
int CountPixels(const gdi::Surface& s, uint32_t colour, int minY = 0) {
    int n = 0;
    for (int y = minY; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) n += s.at(x, y) == colour;
    return n;
}

// The text steps drive the program and the lambdas inspect its state between them. The 300 frames
// before Run must leave fftime at 0 and the client wholly white; after Run, three frames advance
// it to exactly 3.
TEST(MainWindow, NothingMovesBeforeRunThenRunStartsTheFrames) {
    EXPECT_EQ(RunProgram({
                  "frames 300",
                  [] {
                      EXPECT_EQ(fftime, 0);
                      gdi::Surface shown = ShownClient();
                      EXPECT_EQ(CountPixels(shown, gdi::Rgb(255, 255, 255)), shown.width * shown.height);
                  },
                  "menu Run",
                  "frames 3",
                  [] {
                      EXPECT_EQ(running, 1);
                      EXPECT_EQ(fftime, 3);
                      EXPECT_GT(CountPixels(ShownClient(), gdi::Rgb(255, 255, 255)), 300);
                  },
              }),
              0);
}

TEST(MainWindow, SecondRunRestartsTheMeshFromRestAndKeepsAnimating) {
    int before = 0;
    EXPECT_EQ(RunProgram({
                  "menu Run",
                  "frames 20",
                  [&] {
                      // Guards the later check: unless the mesh has moved by now, finding it flat
                      // after the second Run would prove nothing.
                      EXPECT_FALSE(GridsAreFlat());
                      before = ReAllocations();
                  },
                  "menu Run",
                  [&] {
                      // Run reallocates both grids even though the mesh size has not changed.
                      // These checks come before any further frame, while the mesh is still at
                      // rest.
                      EXPECT_EQ(ReAllocations(), before + 2);
                      EXPECT_TRUE(GridsAreFlat());
                      EXPECT_EQ(fftime, 0);
                  },
                  "frames 5",
                  [] { EXPECT_EQ(fftime, 5); },
              }),
              0);
}

// Chooses Original on a rows x cols mesh, then Tolvane again.
void ChooseOriginalOn(int16_t rows, int16_t cols, int16_t rowsAfter, int16_t colsAfter, int reallocations) {
    // Set before the program starts, so that it starts on this mesh. Original raises rows to at
    // least 15 and columns to at least 17, and a larger mesh keeps its size.
    numRows = rows;
    numCols = cols;
    int before = 0;
    RunProgram({
        [&] { before = ReAllocations(); },
        "menu Options/Original",
        [&] {
            EXPECT_EQ(numRows, rowsAfter);
            EXPECT_EQ(numCols, colsAfter);
            EXPECT_EQ(ReAllocations() - before, reallocations);
            ExpectModel(1);
        },
        "menu Options/Tolvane",
        [] { ExpectModel(0); },
    });
}

// One reallocation is a pair of calls: position grid, then velocity grid.
TEST(MainWindow, OriginalOnTheDefaultMeshWidensItOnce) { ChooseOriginalOn(15, 15, 15, 17, 2); }
// Rows go from 10 to 15 and columns from 10 to 17. Each change reallocates both grids, which makes
// four calls.
TEST(MainWindow, OriginalOnASmallMeshRaisesRowsAndColumns) { ChooseOriginalOn(10, 10, 15, 17, 4); }
TEST(MainWindow, OriginalOnALargeMeshOnlyMovesTheCheckMark) { ChooseOriginalOn(20, 20, 20, 20, 0); }

// The buffer starts empty, so a failed read gives "" rather than stray bytes. The Display dialog
// must be open for hDisplayDlg to be of use.
std::string LabelText(int16_t id) {
    char text[40] = "";
    GetDlgItemText(hDisplayDlg, id, text, sizeof text);
    return text;
}

// Five steps down on each scroll bar take the default 15 x 15 mesh to 10 x 10, below both
// minimums, so Original has to change both labels.
TEST(MainWindow, OriginalRewritesTheLabelsOfAnOpenDisplayDialog) {
    RunProgram({
        "menu Display",
        "dialog Display scroll IDC_ROW_SCROLL linedown", "dialog Display scroll IDC_ROW_SCROLL linedown",
        "dialog Display scroll IDC_ROW_SCROLL linedown", "dialog Display scroll IDC_ROW_SCROLL linedown",
        "dialog Display scroll IDC_ROW_SCROLL linedown", "dialog Display scroll IDC_COL_SCROLL linedown",
        "dialog Display scroll IDC_COL_SCROLL linedown", "dialog Display scroll IDC_COL_SCROLL linedown",
        "dialog Display scroll IDC_COL_SCROLL linedown", "dialog Display scroll IDC_COL_SCROLL linedown",
        [] {
            EXPECT_EQ(numRows, 10);
            EXPECT_EQ(numCols, 10);
            EXPECT_EQ(LabelText(IDC_ROW_LABEL), " rows: 10");
        },
        "menu Options/Original",
        [] {
            EXPECT_EQ(LabelText(IDC_ROW_LABEL), " rows: 15");
            EXPECT_EQ(LabelText(IDC_COL_LABEL), " cols: 17");
            EXPECT_EQ(numRows, 15);
            EXPECT_EQ(numCols, 17);
        },
    });
}

// The same pointer and the same call count together show that the grids were neither moved nor
// resized. No frame runs between the two lambdas, so fftime must match exactly.
TEST(MainWindow, TolvaneLeavesTheGridsAsTheyAre) {
    int16_t* grid = nullptr;
    int before = 0;
    uint16_t time = 0;
    RunProgram({
        "menu Run",
        "menu Options/Original",
        "frames 10",
        [&] {
            grid = pPos;
            before = ReAllocations();
            time = fftime;
        },
        "menu Options/Tolvane",
        [&] {
            EXPECT_EQ(pPos, grid);
            EXPECT_EQ(ReAllocations(), before);
            EXPECT_EQ(fftime, time);
            EXPECT_FALSE(GridsAreFlat());
            ExpectModel(0);
        },
    });
}

// px and py follow the distance from the anchor at 200, 150. From -100 each, the move to 210, 140
// gives -100 + 10 = -90 and -100 - 10 = -110. The move after release changes nothing.
TEST(MainWindow, SpaceBarPansFromItsFirstPressAndStopsAtRelease) {
    RunProgram({
        "mouse move 200 150",
        "key down space",
        "mouse move 205 145",
        "key down space",  // the keyboard's auto-repeat keeps the anchor
        "mouse move 210 140",
        [] {
            EXPECT_EQ(mouseState, 2);
            EXPECT_EQ(px, -90);
            EXPECT_EQ(py, -110);
        },
        "key up space",
        "mouse move 250 100",
        [] {
            EXPECT_EQ(mouseState, 0);
            EXPECT_EQ(px, -90);
            EXPECT_EQ(py, -110);
        },
    });
}

// The left button takes mouseState from 2 to 1, and its release clears it to 0 although space is
// still held. The next repeat then anchors at 230, 120, so the move made in between does not
// count: 240, 125 adds only 10 and 5, giving -90 and -95.
TEST(MainWindow, LeftButtonDuringASpacePanZoomsAndTheNextRepeatStartsANewPan) {
    RunProgram({
        "mouse move 200 150",
        "key down space",
        "mouse down left 200 150",
        [] { EXPECT_EQ(mouseState, 1); },
        "mouse up left 200 150",
        [] { EXPECT_EQ(mouseState, 0); },
        "mouse move 230 120",
        "key down space",
        [] {
            EXPECT_EQ(mouseState, 2);
            EXPECT_EQ(lastx, 230);
            EXPECT_EQ(lasty, 120);
        },
        "mouse move 240 125",
        [] {
            EXPECT_EQ(px, -90);
            EXPECT_EQ(py, -95);
        },
        "key up space",
    });
}

TEST(MainWindow, MiddleButtonDragPansByThePointersMovement) {
    RunProgram({
        "mouse down middle 200 150",
        "mouse move 210 140",
        "mouse up middle 210 140",
        "mouse move 100 100",
        [] {
            EXPECT_EQ(mouseState, 0);
            EXPECT_EQ(px, -90);
            EXPECT_EQ(py, -110);
        },
    });
}

// The frame counts are long enough to run into both limits, 50 with the right button and 1 with
// the left. The middle button pans, so holding it leaves gap alone.
TEST(MainWindow, HeldButtonsZoomPerFrameWithinTheirLimits) {
    RunProgram({
        "menu Run",
        "mouse down right 100 100",
        "frames 45",
        [] { EXPECT_EQ(gap, 50); },
        "mouse up right 100 100",
        "frames 5",
        [] { EXPECT_EQ(gap, 50); },
        "mouse down left 100 100",
        "frames 60",
        [] { EXPECT_EQ(gap, 1); },
        "mouse up left 100 100",
        "mouse down middle 100 100",
        "frames 5",
        [] { EXPECT_EQ(gap, 1); },
        "mouse up middle 100 100",
    });
}

// Ten more frames run after the release, so a zoom still going would carry gap past 13.
TEST(MainWindow, ButtonReleasedOutsideTheWindowStillEndsTheZoom) {
    RunProgram({
        "menu Run",
        "mouse down right 100 100",
        "frames 3",
        "mouse up right 5000 5000",
        "frames 10",
        [] {
            EXPECT_EQ(mouseState, 0);
            EXPECT_EQ(gap, 13);
        },
    });
}

TEST(MainWindow, TheOffscreenPictureFollowsTheClientSizeBeforeAndAfterRun) {
    RunProgram({
        "resize 600 700",
        [] {
            EXPECT_EQ(scrnWidth, 600);
            EXPECT_EQ(scrnHeight, 700);
            gdi::Surface* picture = gdi::SurfaceOf(hMemDC);
            EXPECT_EQ(picture->width, 600);
            EXPECT_EQ(picture->height, 700);
        },
        "menu Run",
        "frames 2",
        // The mesh's near rows lie below the old 500-pixel picture.
        [] { EXPECT_GT(CountPixels(ShownClient(), gdi::Rgb(255, 255, 255), 505), 20); },
        "resize 300 200",
        [] {
            // Fetched again, because the resize may have put another bitmap into hMemDC and left
            // the earlier pointer stale.
            gdi::Surface* picture = gdi::SurfaceOf(hMemDC);
            EXPECT_EQ(picture->width, 300);
            EXPECT_EQ(picture->height, 200);
            // Straight after the resize, before another frame draws, every pixel is black: 300 *
            // 200 = 60000.
            EXPECT_EQ(CountPixels(*picture, 0), 300 * 200);
        },
    });
}

TEST(MainWindow, ClosingEndsTheProgramWithZeroAndNoFrameAfterwards) {
    // Both values live outside the run, because the comparison comes after RunProgram has returned
    // and the program has shut down.
    uint16_t atClose = 0;
    size_t liveAtClose = 0;
    int status = RunProgram({
        "menu Run",
        "frames 10",
        [&] {
            atClose = fftime;
            liveAtClose = gdi::LiveObjectCount();
        },
        "close",
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fftime, atClose);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_LT(gdi::LiveObjectCount(), liveAtClose);
}

// Alt+O opens Options on its first entry, Tolvane, so one press of down reaches Original. F10
// starts on the first entry of the bar, Run. The first escape closes the popup and the second
// leaves the bar, so the next Alt+O starts afresh.
TEST(MainWindow, MenuWorksFromTheKeyboard) {
    RunProgram({
        "key press alt+o",
        "key press down",
        "key press enter",
        [] { ExpectModel(1); },
        "key press f10",
        "key press enter",
        [] { EXPECT_EQ(running, 1); },
        "key press alt+o",
        "key press escape",
        "key press escape",
        "key press alt+o",
        "key press enter",
        [] { ExpectModel(0); },
        "key press alt+d",  // a command of the bar itself, chosen at once
        [] { EXPECT_EQ(bDisplayDialogExists, 1); },
    });
}

}  // namespace
