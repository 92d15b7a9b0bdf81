// The message queue: posted messages in order, the quit flag, sending and dispatching.
#include "platform/user/message_queue.h"

#include "platform/user/paint.h"
#include "platform/user/pointer.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"

#include <deque>

namespace user {
namespace {

std::deque<MSG>& Queue() {
    static std::deque<MSG> queue;
    return queue;
}

// Quit is a flag, not a queue entry: TakeQuit can be asked after TakePosted finds nothing, and
// repeated PostQuitMessage calls merge into one WM_QUIT with the last code.
bool quitPending = false;
int16_t quitCode = 0;

MSG Stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m{hwnd, message, wParam, lParam, TickCount(), {}};
    int x, y;
    PointerOnScreen(x, y);
    m.pt = {int16_t(x), int16_t(y)};
    return m;
}

}  // namespace

bool InRange(UINT msg, UINT first, UINT last) {
    return (first == 0 && last == 0) || (msg >= first && msg <= last);
}

// Scans from the oldest message; those that fail the range or filter keep their place for a later
// call. Without `remove` the same message is found again next time.
bool TakePosted(MSG& msg, HWND filter, UINT first, UINT last, bool remove) {
    auto& q = Queue();
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (!InRange(it->message, first, last) || !PassesFilter(it->hwnd, filter)) continue;
        msg = *it;
        if (remove) q.erase(it);
        return true;
    }
    return false;
}

// Takes no window filter, so a loop that reads one window's messages still gets the quit; only a
// range without WM_QUIT holds it back.
bool TakeQuit(MSG& msg, UINT first, UINT last, bool remove) {
    if (!quitPending || !InRange(WM_QUIT, first, last)) return false;
    msg = Stamped(0, WM_QUIT, WPARAM(quitCode), 0);
    if (remove) quitPending = false;
    return true;
}


void PostInput(const MSG& msg) { Queue().push_back(msg); }

// Goes in at the front, so two calls in a row come out in reverse order.
void PostNext(const MSG& msg) { Queue().push_front(msg); }

void DiscardMessagesFor(HWND hwnd) {
    std::erase_if(Queue(), [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

}  // namespace user

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !user::Find(hwnd)) return FALSE;
    user::Queue().push_back(user::Stamped(hwnd, msg, wParam, lParam));
    return TRUE;
}

// Calls the procedure directly, past the queue, and gives 0 when there is no window or procedure.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    user::Window* w = user::Find(hwnd);
    return w && w->proc ? w->proc(hwnd, msg, wParam, lParam) : 0;
}

void PostQuitMessage(int16_t exitCode) {
    user::quitPending = true;
    user::quitCode = exitCode;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    user::Window* w = user::Find(msg->hwnd);
    if (!w) return 0;
    if (msg->message == WM_TIMER) {
        if (TIMERPROC callback = user::TimerCallback(msg->hwnd, msg->wParam)) {
            callback(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
            return 0;
        }
    }
    // The erase runs window code that may destroy the window, so SendMessage looks the handle up
    // again and `w` is not used after this.
    if (msg->message == WM_PAINT) user::ErasePending(*w);
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
