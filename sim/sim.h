// The simulation: its process-wide state, the grids and the sine table, the two wave
// models and the frame tick. The view the renderer draws is in render/view.h.
#pragma once

#include "platform/win16.h"

// Mesh size, 3..100 each. Set by the Display dialog (arrows, Defaults) and by the main
// window's Original command, each followed by ReAllocateGrids.
extern int16_t numRows;
extern int16_t numCols;

// The double-buffered grids. Allocated and resized by memory.cpp; released by the main
// window when it is destroyed. The models write them, the renderer reads them.
extern int16_t* pPos;
extern int16_t* pVel;
extern HGLOBAL hPosArray;
extern HGLOBAL hVelArray;

// The frame a model step reads (cur) and writes (next); the renderer flips them after
// drawing frame next.
extern int16_t cur;
extern int16_t next;

// The sine table of the Original model: allocated by memory.cpp, filled once by
// sine_table.cpp. sinTabSize never changes.
extern double* sinTab;
extern HGLOBAL hSinTabArray;
extern int16_t sinTabSize;

// The spring-mesh model. springConst and dampFactor are set by the Physics dialog;
// fftime counts the model's steps and is reset by every reallocation; ampl and gravity
// never change.
extern int16_t ampl;
extern double springConst;
extern double dampFactor;
extern double gravity;
extern uint16_t fftime;

// Edge pins: 0 pinned, 1 free. Set by the Display dialog's pin boxes.
extern int16_t bTopFree;
extern int16_t bBottomFree;
extern int16_t bLeftFree;
extern int16_t bRightFree;

// The model in force: 0 spring mesh ("Tolvane"), 1 Original. Set by the main window's
// Options commands; read by the frame tick.
extern int16_t bOrigWave;

// Allocation of the three blocks; each ends the program when memory can't be had.
void Initialize();
void AllocateSinTab(int16_t n);
void setupSinTable();
void AllocatePositionArray(int16_t nRows, int16_t nCols);
void AllocateVelocityArray();
void ReAllocatePositionArray();
void ReAllocateVelocityArray();
// Both grids at the current mesh size and flat, position first, so the mesh restarts
// from rest: after every change of mesh size and on a repeated Run.
void ReAllocateGrids();

// One step of each wave model, and the frame tick that runs one of them and draws.
void NewZelph();
void OriginalZelph();
void RunZelph();
