// The simulation's process-wide state (sim/sim.h), with the values every run starts from.
#include "sim/sim.h"

int16_t numRows = 15;
int16_t numCols = 15;
int16_t cur = 0;
int16_t next = 1;
int16_t* pPos = nullptr;
int16_t* pVel = nullptr;
HGLOBAL hPosArray = 0;
HGLOBAL hVelArray = 0;

double* sinTab = nullptr;
HGLOBAL hSinTabArray = 0;
int16_t sinTabSize = 400;

int16_t ampl = 200;
double springConst = 0.16;
double dampFactor = 0.04;
double gravity = 0.0;
uint16_t fftime = 0;
int16_t bTopFree = 0;
int16_t bBottomFree = 0;
int16_t bLeftFree = 0;
int16_t bRightFree = 0;
int16_t bOrigWave = 0;
