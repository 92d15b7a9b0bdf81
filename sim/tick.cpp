// One frame of the animation: zoom by the pointer state, one model step, the drawing.
#include "render/render.h"
#include "render/view.h"
#include "sim/sim.h"

void RunZelph() {
    if (mouseState == 1) {
        if (gap > 1) gap--;
    } else if (mouseState == 3) {
        if (gap < 50) gap++;
    }
    if (bOrigWave)
        OriginalZelph();
    else
        NewZelph();
    PlotMeshPosition();
}
