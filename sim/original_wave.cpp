// The Original wave model: nine nodes driven by sinusoids whose amplitudes swell and
// fade, and every interior node replaced by the mean of its four neighbours.
#include "sim/sim.h"
#include "sim/truncate.h"

namespace {

// Phase and amplitudes live as long as the program; nothing resets them.
int16_t t = 0;
int16_t amplitude1 = 150;
int16_t amplitude2 = 100;
int16_t inc1 = -1;
int16_t inc2 = -1;

enum class Amplitude { First, Second, SecondPlus50 };

struct Driver {
    int16_t row;
    int16_t col;
    Amplitude amplitude;
    int16_t rate;    // sine-table entries per step
    int16_t offset;  // sine-table index at t = 0
};

const Driver drivers[9] = {
    {1, 2, Amplitude::First, 30, 0},         {2, 4, Amplitude::Second, 25, 0},
    {1, 6, Amplitude::First, 19, 190},       {2, 8, Amplitude::Second, 20, 0},
    {14, 8, Amplitude::Second, 5, 0},        {7, 10, Amplitude::Second, 30, 0},
    {9, 14, Amplitude::Second, 20, 0},       {12, 16, Amplitude::SecondPlus50, 3, 0},
    {7, 3, Amplitude::Second, 40, 0},
};

int16_t AmplitudeOf(Amplitude a) {
    switch (a) {
        case Amplitude::First: return amplitude1;
        case Amplitude::Second: return amplitude2;
        case Amplitude::SecondPlus50: return int16_t(amplitude2 + 50);
    }
    return 0;
}

// Drivers go into frame cur, where the relaxation of the same step reads them. The
// products stay below 32768 in magnitude, since no sine exceeds 1.
void DriveNodes() {
    int16_t* frame = pPos + cur * numRows * numCols;
    for (const Driver& d : drivers) {
        int16_t index = int16_t((d.rate * t + d.offset) % sinTabSize);
        frame[d.row * numCols + d.col] = TruncLow16InRange(AmplitudeOf(d.amplitude) * sinTab[index]);
    }
}

// Falls by 1 to 0, then rises by 5 to top, then falls again.
void Modulate(int16_t& amplitude, int16_t& inc, int16_t top) {
    if (amplitude == 0) {
        inc = 5;
    } else if (amplitude == top) {
        inc = -1;
    }
    amplitude = int16_t(amplitude + inc);
}

// Every interior node of the live mesh becomes the mean of its four neighbours in cur.
// The bounds are copied first: the stores could otherwise alias the mesh size.
void Relax() {
    const int w = numCols;
    const int lastRow = numRows - 3;
    const int lastCol = numCols - 3;
    const int frame = numRows * numCols;
    const int16_t* p = pPos + cur * frame;
    int16_t* out = pPos + next * frame;
    for (int r = 1; r <= lastRow; r++) {
        for (int i = r * w + 1; i <= r * w + lastCol; i++) {
            int16_t sum = int16_t(p[i - w] + p[i - 1] + p[i + 1] + p[i + w]);
            out[i] = int16_t(sum / 4);  // the same as trunc(sum * 0.25)
        }
    }
}

}  // namespace

void OriginalZelph() {
    if (t < 400) {
        t++;
    } else {
        t = 0;
    }
    if (numCols > 16 && numRows > 14) DriveNodes();
    Modulate(amplitude2, inc2, 350);
    Modulate(amplitude1, inc1, 200);
    Relax();
}
