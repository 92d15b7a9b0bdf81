// Fault injection for tests: makes a chosen memory operation fail once, and counts calls.
#pragma once

namespace kernel {

enum class Fault { GlobalAlloc, GlobalReAlloc, GlobalLock, LocalAlloc, LocalLock, Count };

// The nth call from now (1 = the very next) of that operation fails; 0 cancels.
void FailCall(Fault op, int nth = 1);
void ClearFaults();
// How many calls of the operation have been made so far.
int Calls(Fault op);
// Consumes one call of the operation; true when this call is the one that must fail.
bool ShouldFail(Fault op);

}  // namespace kernel
