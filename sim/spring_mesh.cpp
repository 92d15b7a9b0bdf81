// The spring-mesh model: a square pulse on the driven node, then one explicit time step
// of every node that is free to move, each a unit mass tied to its neighbours by springs.
#include "sim/sim.h"
#include "sim/truncate.h"

namespace {

const int16_t omega = 2;
const int16_t omega2 = 4;

// The frames one step reads (cur) and writes (next).
struct StepFrames {
    const int16_t* posCur;
    const int16_t* velCur;
    int16_t* posNext;
    int16_t* velNext;
};

// Holds the driven node up for the first 26 of every 200 steps, down for the rest, and
// stops it; the phase restarts whenever 2 * fftime wraps in 16 bits.
void Pulse() {
    int16_t t = int16_t(uint16_t(omega * fftime) % uint16_t(sinTabSize));
    fftime = uint16_t(fftime + 1);
    int16_t t2 = int16_t(omega2 * t);
    int driven = cur * numRows * numCols + (numRows / 2) * numCols + numCols / 2;
    pPos[driven] = t2 <= sinTabSize / 2 ? ampl : int16_t(0);
    pVel[driven] = 0;
}

// No force can reach 2^31 in magnitude (|S| and |V| are at most 32768), so the 32-bit
// conversion is exact, and adding a gravity of 0.0 to an integer changes nothing.
bool ForcesFitIn32Bits() {
    return gravity == 0.0 && std::fabs(springConst) + std::fabs(dampFactor) <= 65535.0;
}

template <bool kFits32>
int16_t Force(int16_t S, int16_t v) {
    double x = S * springConst - v * dampFactor;
    if constexpr (kFits32) {
        return TruncLow16InRange(x);
    } else {
        return TruncLow16(TruncLow16(x) + gravity);
    }
}

// Node i moves under the pull of n neighbours whose positions add up to sum.
template <bool kFits32>
inline void UpdateNode(const StepFrames& fr, int i, int sum, int n) {
    int16_t p = fr.posCur[i];
    int16_t v = fr.velCur[i];
    int16_t S = int16_t(sum - n * p);
    int16_t vNext = int16_t(v + Force<kFits32>(S, v));
    fr.velNext[i] = vNext;
    fr.posNext[i] = int16_t(p + vNext);
}

template <bool kFits32>
void UpdateInterior(const StepFrames& fr, int lastRow, int lastCol) {
    const int w = numCols;
    const int16_t* p = fr.posCur;
    for (int r = 1; r < lastRow; r++) {
        const int rowStart = r * w;
        for (int i = rowStart + 1; i < rowStart + lastCol; i++) {
            UpdateNode<kFits32>(fr, i, p[i - w] + p[i - 1] + p[i + 1] + p[i + w], 4);
        }
    }
}

// count nodes from first, stride apart, each with the three neighbours at the offsets.
template <bool kFits32>
void UpdateSide(const StepFrames& fr, int first, int stride, int count, int a, int b, int c) {
    const int16_t* p = fr.posCur;
    for (int k = 0, i = first; k < count; k++, i += stride) {
        UpdateNode<kFits32>(fr, i, p[i + a] + p[i + b] + p[i + c], 3);
    }
}

template <bool kFits32>
void UpdateCorner(const StepFrames& fr, int i, int a, int b) {
    UpdateNode<kFits32>(fr, i, fr.posCur[i + a] + fr.posCur[i + b], 2);
}

// The interior always; a side only when it is free, a corner only when both its sides are.
template <bool kFits32>
void UpdateMesh(const StepFrames& fr) {
    const int w = numCols;
    const int R = numRows - 2;
    const int C = numCols - 2;
    UpdateInterior<kFits32>(fr, R, C);
    if (bRightFree) UpdateSide<kFits32>(fr, w + C, w, R - 1, -w, w, -1);
    if (bBottomFree) UpdateSide<kFits32>(fr, R * w + 1, 1, C - 1, -1, 1, -w);
    if (bTopFree) UpdateSide<kFits32>(fr, 1, 1, C - 1, -1, 1, w);
    if (bLeftFree) UpdateSide<kFits32>(fr, w, w, R - 1, -w, w, 1);
    if (bLeftFree && bTopFree) UpdateCorner<kFits32>(fr, 0, 1, w);
    if (bLeftFree && bBottomFree) UpdateCorner<kFits32>(fr, R * w, -w, 1);
    if (bRightFree && bTopFree) UpdateCorner<kFits32>(fr, C, -1, w);
    if (bRightFree && bBottomFree) UpdateCorner<kFits32>(fr, R * w + C, -w, -1);
}

}  // namespace

void NewZelph() {
    Pulse();
    const int frame = numRows * numCols;
    const StepFrames fr{pPos + cur * frame, pVel + cur * frame, pPos + next * frame, pVel + next * frame};
    if (ForcesFitIn32Bits()) {
        UpdateMesh<true>(fr);
    } else {
        UpdateMesh<false>(fr);
    }
}
