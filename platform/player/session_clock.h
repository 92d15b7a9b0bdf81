// The layer's clock for runs that are written down or replayed: it reads the time once
// per idle frame and holds it for the whole frame, so that what a frame does (a due
// timer, a double-click) depends on one value the journal can write down, and a replay
// can set ("clock MS" in a script). Set by a script, it stands still between its settings,
// as the journal only writes the clock when it moved.
#pragma once

#include <cstdint>

namespace host {

// Makes the layer's clock this one (user::SetTickSource).
void UseSessionClock();
// The clock's value for the current frame, in milliseconds.
uint32_t SessionTime();
// The clock stands at `ms` from this frame on, until it is set again or let go: a replay
// holds it where the journal says it stood.
void SetSessionTime(uint32_t ms);
// The clock goes on with the real time from where it stands (the replay has ended).
void ReleaseSessionTime();

}  // namespace host
