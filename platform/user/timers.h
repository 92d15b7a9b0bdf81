// The layer's clock and the timers behind SetTimer and WM_TIMER.
#pragma once

#include "platform/win16.h"

#include <functional>

namespace user {

// The layer's clock (platform/kernel/clock.h), set by tests through SetTickSource (platform/observe.h).
DWORD TickCount();

// WM_TIMER for the timer that has been due longest (for the filter window or its children);
// taking it with `remove` starts the timer's next period.
bool TakeDueTimer(MSG& msg, HWND filter, bool remove);
// Milliseconds until the next timer is due; `cap` when there is none sooner.
int TimeToNextTimer(int cap);
// The callback of a timer, or null for one that posts WM_TIMER to its window's procedure.
TIMERPROC TimerCallback(HWND hwnd, UINT id);
void KillTimersOf(HWND hwnd);

}  // namespace user
