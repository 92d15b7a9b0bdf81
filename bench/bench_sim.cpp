// Speed of one model step on the default and the largest mesh, in seconds per live node
// ("seconds_per_node=1.5n" reads 1.5 ns). The grids flip between steps as in the program.
#include "sim/sim.h"

#include <benchmark/benchmark.h>

namespace {

void StartMesh(int16_t rows, int16_t cols) {
    numRows = rows;
    numCols = cols;
    if (!hPosArray) {
        Initialize();
    } else {
        ReAllocatePositionArray();
        ReAllocateVelocityArray();
    }
}

template <void (*Step)()>
void BM_Step(benchmark::State& state) {
    StartMesh(int16_t(state.range(0)), int16_t(state.range(0)));
    for (auto _ : state) {
        Step();
        cur = int16_t(1 - cur);
        next = int16_t(1 - next);
        benchmark::DoNotOptimize(pPos);
        benchmark::ClobberMemory();
    }
    const double liveNodes = double(numRows - 1) * double(numCols - 1);
    state.counters["seconds_per_node"] = benchmark::Counter(
        liveNodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Step<NewZelph>)->Name("NewZelph")->Arg(15)->Arg(100);
BENCHMARK(BM_Step<OriginalZelph>)->Name("OriginalZelph")->Arg(15)->Arg(100);
