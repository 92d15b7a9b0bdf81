// The view the renderer draws: zoom, pan, perspective, window size and display mode.
// Each is written by the one place named above it and read by the renderer.
#pragma once

#include "platform/win16.h"

// Pointer state: 0 idle, 1 left button held (zoom out), 2 panning, 3 right button held
// (zoom in). Set by the main window's mouse and space bar handling.
extern int16_t mouseState;

// Spacing of rows and columns before projection, 1..50. The frame tick zooms it by
// mouseState.
extern int16_t gap;

// Pan offsets added to every node. Moved by the main window's pan.
extern int16_t px;
extern int16_t py;

// Perspective depth in rows, 5..100. Set by the Display dialog's perspective bar and
// Defaults. PD, the eye offset of the stereo views, never changes.
extern int16_t fd;
extern int16_t PD;

// The client area's size, and so the picture's. Set by the main window's WM_SIZE.
extern int16_t scrnWidth;
extern int16_t scrnHeight;

// Display mode, at most one set: Stereo, Lighting; neither is Mono. Set by the Display
// dialog's mode buttons.
extern int16_t bStereo;
extern int16_t bColor;
