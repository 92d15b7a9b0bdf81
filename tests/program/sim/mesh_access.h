// Test access to the grids by node, and the frame exchange the renderer does after drawing.
#pragma once

#include "sim/sim.h"

// Starts from a fresh allocation on a rows x cols mesh: every node 0, fftime 0, cur 0.
inline void StartFromRest(int16_t rows, int16_t cols) {
    numRows = rows;
    numCols = cols;
    Initialize();
    fftime = 0;
    cur = 0;
    next = 1;
}

inline int16_t& Node(int16_t* grid, int frame, int r, int c) {
    return grid[frame * numRows * numCols + r * numCols + c];
}
inline int16_t& Pcur(int r, int c) { return Node(pPos, cur, r, c); }
inline int16_t& Vcur(int r, int c) { return Node(pVel, cur, r, c); }
inline int16_t& Pnext(int r, int c) { return Node(pPos, next, r, c); }
inline int16_t& Vnext(int r, int c) { return Node(pVel, next, r, c); }

inline void Flip() {
    cur = int16_t(1 - cur);
    next = int16_t(1 - next);
}
