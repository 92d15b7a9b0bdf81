// The view's variables (render/view.h), with the values every run starts from.
#include "render/view.h"

int16_t mouseState = 0;
int16_t gap = 10;
int16_t px = -100;
int16_t py = -100;
int16_t fd = 25;
int16_t PD = 15;
int16_t scrnWidth = 400;
int16_t scrnHeight = 500;
int16_t bStereo = 0;
int16_t bColor = 0;
