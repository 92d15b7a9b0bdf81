// The program's state as the layer and the players may read it: the accessibility tree's
// words about the picture, the page's scene of a session.
#include "render/view.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "sim/sim.h"

// The frame tick zooms the grid's spacing up to 50 (sim/tick.cpp).
static const int kMostGap = 50;

ProgramState ReadProgramState() {
    ProgramState state;
    state.running = running != 0;
    state.originalModel = bOrigWave != 0;
    state.rows = numRows;
    state.cols = numCols;
    state.stereo = bStereo != 0;
    state.lighting = bColor != 0;
    state.zoom = gap;
    state.zoomMost = kMostGap;
    state.perspective = fd;
    state.topPinned = !bTopFree;
    state.bottomPinned = !bBottomFree;
    state.leftPinned = !bLeftFree;
    state.rightPinned = !bRightFree;
    state.springConst = springConst;
    state.dampFactor = dampFactor;
    state.panX = px;
    state.panY = py;
    state.displayOpen = bDisplayDialogExists != 0;
    state.physicsOpen = bPhysicsDialogExists != 0;
    state.aboutOpen = bAboutDialogExists != 0;
    return state;
}
