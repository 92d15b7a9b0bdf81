// The Original model's sine table. The angle is accumulated entry by entry with a step
// a little short of 2*pi/400, so the table's values are those of the running sum.
#include "sim/sim.h"

#include <cmath>

void setupSinTable() {
    double angle = 0.0;
    for (int16_t i = 0; i < 400; i++) {
        sinTab[i] = std::sin(angle);
        angle = angle + 0.0157075;
    }
}
