// The layer's millisecond clock and window timers. A due timer gives one WM_TIMER when
// the queue is otherwise empty; taking it starts the next period, so they never pile up.
#include "platform/user/timers.h"

#include "platform/kernel/clock.h"
#include "platform/observe.h"
#include "platform/user/window.h"

#include <algorithm>
#include <vector>

namespace user {
namespace {

// A hwnd and id together name a timer: SetTimer reuses the entry of a matching pair, so the list
// never holds the same pair twice.
struct Timer {
    HWND hwnd;
    UINT id;
    UINT elapse;
    // A tick of the wrapping 32-bit clock, so it must be compared through Until and not with a
    // plain less-than.
    DWORD due;
    TIMERPROC callback;
};

std::vector<Timer>& Timers() {
    static std::vector<Timer> timers;
    return timers;
}

// Signed distance from now to a tick, correct across the 32-bit wrap.
int32_t Until(DWORD tick, DWORD now) { return int32_t(tick - now); }

}  // namespace

DWORD TickCount() { return kernel::Milliseconds(); }

void SetTickSource(std::function<DWORD()> source) { kernel::SetClockSource(std::move(source)); }

bool TimersWaiting() { return !Timers().empty(); }

bool TakeDueTimer(MSG& msg, HWND filter, bool remove) {
    DWORD now = TickCount();
    Timer* earliest = nullptr;
    for (Timer& t : Timers()) {
        if (Until(t.due, now) > 0 || !PassesFilter(t.hwnd, filter)) continue;
        // The strict comparison leaves a tie to the timer that stands first in the list.
        if (!earliest || Until(t.due, earliest->due) < 0) earliest = &t;
    }
    if (!earliest) return false;
    msg = {earliest->hwnd, WM_TIMER, WPARAM(earliest->id), 0, now, {}};
    // The next period counts from now, not from the missed tick. A 100 ms timer due at 1000 but
    // taken at 1350 is next due at 1450, so a slow program gets one message instead of a burst of
    // four.
    if (remove) earliest->due = now + earliest->elapse;
    return true;
}

int TimeToNextTimer(int cap) {
    DWORD now = TickCount();
    int best = cap;
    // An overdue timer counts as 0, so the result is never negative. With a cap of 10, a timer due
    // in 4 ms gives 4 and one due in 50 ms gives 10.
    for (const Timer& t : Timers()) best = std::min(best, std::max(0, int(Until(t.due, now))));
    return best;
}

TIMERPROC TimerCallback(HWND hwnd, UINT id) {
    for (const Timer& t : Timers())
        if (t.hwnd == hwnd && t.id == id) return t.callback;
    return nullptr;
}

void KillTimersOf(HWND hwnd) {
    std::erase_if(Timers(), [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace user

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
    // Zero is the failure result, so it cannot also serve as a timer's id.
    if (!user::Find(hwnd) || id == 0) return 0;
    DWORD due = user::TickCount() + elapse;
    for (user::Timer& t : user::Timers()) {
        if (t.hwnd == hwnd && t.id == id) {
            // Setting a live timer again replaces its period and callback and restarts the wait
            // from now.
            t = {hwnd, id, elapse, due, proc};
            return id;
        }
    }
    user::Timers().push_back({hwnd, id, elapse, due, proc});
    return id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    auto before = user::Timers().size();
    std::erase_if(user::Timers(), [&](const user::Timer& t) { return t.hwnd == hwnd && t.id == id; });
    return user::Timers().size() != before;
}
