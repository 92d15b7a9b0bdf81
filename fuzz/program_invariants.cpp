#include "fuzz/program_invariants.h"

#include "platform/gdi/device.h"
#include "sim/sim.h"

#include <sstream>

namespace fuzz {
namespace {

template <typename T>
bool Within(T value, T low, T high) {
    return value >= low && value <= high;
}

}  // namespace

std::string BrokenInvariant(size_t liveBefore) {
    std::ostringstream out;
    size_t live = gdi::LiveObjectCount();
    if (!Within<int>(gap, 1, 50)) out << "gap is " << gap << ", outside 1..50";
    else if (!Within<int>(numRows, 3, 100)) out << "numRows is " << numRows << ", outside 3..100";
    else if (!Within<int>(numCols, 3, 100)) out << "numCols is " << numCols << ", outside 3..100";
    else if (!Within<int>(fd, 5, 100)) out << "fd is " << fd << ", outside 5..100";
    else if (bStereo && bColor) out << "bStereo and bColor are both set";
    else if (!Within(springConst, 0.0, 0.2)) out << "springConst is " << springConst << ", outside 0..0.2";
    else if (!Within(dampFactor, 0.0, 0.2)) out << "dampFactor is " << dampFactor << ", outside 0..0.2";
    else if (!Within<int>(cur, 0, 1) || cur + next != 1) out << "cur is " << cur << " and next " << next;
    else if (!Within<int>(mouseState, 0, 3)) out << "mouseState is " << mouseState << ", outside 0..3";
    else if (live > liveBefore + kMaxProgramObjects)
        out << live - liveBefore << " GDI objects are alive, more than " << kMaxProgramObjects;
    return out.str();
}

}  // namespace fuzz
