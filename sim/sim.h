// The simulation: process-wide state, the grids and the sine table, the two wave
// models and the frame tick.
#pragma once

#include "platform/win16.h"

// Mesh size and the double-buffered grids.
extern int16_t numRows;
extern int16_t numCols;
extern int16_t cur;
extern int16_t next;
extern int16_t* pPos;
extern int16_t* pVel;
extern HGLOBAL hPosArray;
extern HGLOBAL hVelArray;

// The sine table of the Original model.
extern double* sinTab;
extern HGLOBAL hSinTabArray;
extern int16_t sinTabSize;

// Parameters of the spring-mesh model.
extern int16_t ampl;
extern double springConst;
extern double dampFactor;
extern double gravity;
extern uint16_t fftime;
extern int16_t bTopFree;
extern int16_t bBottomFree;
extern int16_t bLeftFree;
extern int16_t bRightFree;
extern int16_t bOrigWave;

// View and pointer state.
extern int16_t gap;
extern int16_t fd;
extern int16_t PD;
extern int16_t px;
extern int16_t py;
extern int16_t scrnWidth;
extern int16_t scrnHeight;
extern int16_t bStereo;
extern int16_t bColor;
extern int16_t mouseState;
extern int16_t running;
extern int16_t created;

// Allocation of the three blocks; each ends the program when memory can't be had.
void Initialize();
void AllocateSinTab(int16_t n);
void setupSinTable();
void AllocatePositionArray(int16_t nRows, int16_t nCols);
void AllocateVelocityArray();
void ReAllocatePositionArray();
void ReAllocateVelocityArray();

// One step of each wave model, and the frame tick that runs one of them and draws.
void NewZelph();
void OriginalZelph();
void RunZelph();
