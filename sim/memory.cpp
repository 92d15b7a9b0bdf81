// The three movable memory blocks: the sine table and the position and velocity grids.
// Each block is locked as soon as it exists and stays locked until it is resized, so
// the models work through plain pointers. Any failure ends the program.
#include "shell/shell.h"
#include "sim/sim.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT kGridFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Tells the user which block could not be had and ends at once; nothing is released.
[[noreturn]] void MemoryFailure(LPCSTR text) {
    MessageBox(hWnd, text, "Errors", MB_OK);
    std::exit(1);
}

// Two frames of nRows x nCols 16-bit values.
DWORD GridBytes(int16_t nRows, int16_t nCols) { return DWORD(4) * DWORD(nRows) * DWORD(nCols); }

HGLOBAL AllocateBlock(UINT flags, DWORD bytes, LPCSTR failText) {
    HGLOBAL h = GlobalAlloc(flags, bytes);
    if (!h) MemoryFailure(failText);
    return h;
}

int16_t* LockGrid(HGLOBAL h, LPCSTR failText) {
    auto* p = static_cast<int16_t*>(GlobalLock(h));
    if (!p) MemoryFailure(failText);
    return p;
}

// Resizes a grid to the current mesh, locks it again and clears both frames.
int16_t* ResizeGrid(HGLOBAL& h, LPCSTR reallocText, LPCSTR relockText) {
    DWORD bytes = GridBytes(numRows, numCols);
    GlobalUnlock(h);
    h = GlobalReAlloc(h, bytes, kGridFlags);
    if (!h) MemoryFailure(reallocText);
    int16_t* p = LockGrid(h, relockText);
    std::fill_n(p, 2 * numRows * numCols, int16_t(0));
    return p;
}

}  // namespace

void Initialize() {
    AllocateSinTab(400);
    AllocateVelocityArray();
    AllocatePositionArray(numRows, numCols);
    setupSinTable();
}

void AllocateSinTab(int16_t n) {
    hSinTabArray = AllocateBlock(GMEM_MOVEABLE, DWORD(n) * sizeof(double), "Could not allocate sin table");
    sinTab = static_cast<double*>(GlobalLock(hSinTabArray));
    if (!sinTab) MemoryFailure("Could not lock sin table");
}

void AllocatePositionArray(int16_t nRows, int16_t nCols) {
    hPosArray = AllocateBlock(kGridFlags, GridBytes(nRows, nCols), "Could not allocate position");
    pPos = LockGrid(hPosArray, "Could not lock position");
}

void AllocateVelocityArray() {
    hVelArray = AllocateBlock(kGridFlags, GridBytes(numRows, numCols), "Could not allocate velocity");
    pVel = LockGrid(hVelArray, "Could not lock velocity");
}

void ReAllocatePositionArray() {
    pPos = ResizeGrid(hPosArray, "Could not re-allocate position", "Could not re-lock position");
    fftime = 0;
}

void ReAllocateVelocityArray() {
    pVel = ResizeGrid(hVelArray, "Could not re-allocate velocity", "Could not re-lock velocity");
    fftime = 0;
}

void ReAllocateGrids() {
    ReAllocatePositionArray();
    ReAllocateVelocityArray();
}
