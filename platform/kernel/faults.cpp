/*
 * Counts the calls of each operation and fails the one that brings its countdown to zero: armed
 * with 2, the first passes, the second fails, later ones pass.
 */
#include "platform/kernel/faults.h"

#include <array>
#include <cstddef>

namespace kernel {
namespace {
std::array<int, size_t(Fault::Count)> countdown{};
std::array<int, size_t(Fault::Count)> calls{};
}

void FailCall(Fault op, int nth) { countdown[size_t(op)] = nth; }

void ClearFaults() { countdown.fill(0); }

int Calls(Fault op) { return calls[size_t(op)]; }

bool ShouldFail(Fault op) {
    ++calls[size_t(op)];
    int& n = countdown[size_t(op)];
    if (n <= 0) return false;
    return --n == 0;
}

}  // namespace kernel
