// The process-wide simulation and view state, with the values every run starts from.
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

int16_t gap = 10;
int16_t fd = 25;
int16_t PD = 15;
int16_t px = -100;
int16_t py = -100;
int16_t scrnWidth = 400;
int16_t scrnHeight = 500;
int16_t bStereo = 0;
int16_t bColor = 0;
int16_t mouseState = 0;
int16_t running = 0;
int16_t created = 0;
