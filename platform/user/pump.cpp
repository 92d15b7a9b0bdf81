// PeekMessage and GetMessage. Order of what they hand out: posted messages, the quit
// message, input (one desktop event translated at a time), timers, then paint. When
// all is quiet the changed windows are presented and the desktop is polled; only when
// nothing happened at all (no input, nothing to present) may the desktop idle: until the
// next timer, no more than 10 ms while a script or a signal needs the time, otherwise
// until input comes.
#include "platform/observe.h"

#include "platform/user/host_hooks.h"
#include "platform/user/input.h"
#include "platform/user/menu_tracking.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"

#include <deque>

namespace user {
namespace {

std::unique_ptr<InputDriver>& Driver() {
    static std::unique_ptr<InputDriver> driver;
    return driver;
}

std::deque<platform::InputEvent>& PendingInput() {
    static std::deque<platform::InputEvent> pending;
    return pending;
}

uint64_t idleFrames = 0;
// PeekMessage handed out a message since the program last had its idle time.
bool handedOut = false;
constexpr int kIdleMilliseconds = 10;
// The longest sleep until input, so that a wake-up the desktop missed costs a second at
// most rather than the program.
constexpr int kUntilInputMilliseconds = 1000;

// Presents every shown top-level window whose pixels changed; true when one was presented.
bool PresentChanged() {
    bool any = false;
    uint64_t overlay = OverlayVersion();
    for (HWND h : TopLevelWindows()) {
        Window* w = Find(h);
        if (!w || !w->visible) continue;
        TopLevel& top = *w->top;
        bool overlaid = HasOverlay(*w);
        uint64_t overlayMark = overlaid ? overlay : 0;
        if (top.presentedGeneration == top.surface.generation && top.presentedOverlay == overlayMark) continue;
        // The backend gets the pixels changed since the last present, or all of them
        // when a popup came or went over the window.
        if (top.presentedOverlay != overlayMark) top.surface.damage = top.surface.bounds();
        top.presentedGeneration = top.surface.generation;
        top.presentedOverlay = overlayMark;
        static gdi::Surface composed;
        if (overlaid) {
            ComposeForPresent(h, composed);
            composed.damage = composed.bounds();
        }
        const gdi::Surface& shown = overlaid ? composed : top.surface;
        platform::CurrentBackend().present(top.backendId, shown);
        top.surface.damage = {};
        if (Hooks().presented) Hooks().presented(h, shown);
        any = true;
    }
    return any;
}

// How long a quiet pump lets the desktop sleep: to the next timer, and no more than
// kIdleMilliseconds while the input source needs the time to pass.
int IdleTime() {
    bool timed = !Driver() || Driver()->needsTime();
    return TimeToNextTimer(timed ? kIdleMilliseconds : kUntilInputMilliseconds);
}

// Gathers input from the desktop and the driver; true when there was any, the host's
// own keys too (a paused player's Step wants its frame now, not after a sleep).
bool Poll() {
    std::vector<platform::InputEvent> events;
    platform::CurrentBackend().poll(events);
    if (Driver()) Driver()->poll(events);
    bool any = !events.empty();
    if (Hooks().takeInput) std::erase_if(events, Hooks().takeInput);
    for (auto& e : events) PendingInput().push_back(e);
    return any;
}

// One pass over the sources; true with msg filled when there is a message to hand out.
// `polled` limits the desktop to one poll per call, so that the caller never waits.
bool Next(MSG& msg, HWND filter, UINT first, UINT last, bool remove, bool& polled, bool& happened) {
    for (;;) {
        if (TakePosted(msg, filter, first, last, remove)) return true;
        if (TakeQuit(msg, first, last, remove)) return true;
        if (!PendingInput().empty()) {
            platform::InputEvent e = PendingInput().front();
            PendingInput().pop_front();
            TranslateInput(e);
            happened = true;
            continue;
        }
        if (!polled) {
            polled = true;
            if (PresentChanged()) happened = true;
            if (Poll()) {
                happened = true;
                continue;
            }
        }
        if (InRange(WM_TIMER, first, last) && TakeDueTimer(msg, filter, remove)) return true;
        if (InRange(WM_PAINT, first, last)) {
            if (HWND h = NextToPaint(filter)) {
                msg = {h, WM_PAINT, 0, 0, TickCount(), {}};
                if (remove) Find(h)->needsPaint = false;
                return true;
            }
        }
        return false;
    }
}

}  // namespace

std::unique_ptr<InputDriver> SetInputDriver(std::unique_ptr<InputDriver> driver) {
    std::swap(Driver(), driver);
    return driver;
}

uint64_t IdleFrames() { return idleFrames; }

void ComposeForPresent(HWND hwnd, gdi::Surface& out) {
    Window* w = Find(hwnd);
    if (!w || !w->top) return;
    out = w->top->surface;
    if (HasOverlay(*w)) DrawOverlay(*w, out);
}

}  // namespace user

// Returns at once when there is a message or the program may use its idle time. When the
// program's last idle time changed nothing on screen and no input came, the desktop may
// sleep briefly (until input), so a program that is not animating does not spin a core;
// after a message the program has its idle time first, since nothing it drew is shown yet.
// While the host holds idle time back (a paused player) it waits for a message; the idle
// frames still count, so that a script's "frames N" lets time pass while paused.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    MSG m{};
    for (;;) {
        bool polled = false, happened = false;
        if (user::Next(m, hwnd, first, last, remove & PM_REMOVE, polled, happened)) {
            if (msg) *msg = m;
            user::handedOut = true;
            return TRUE;
        }
        ++user::idleFrames;
        bool allowed = !user::Hooks().idleAllowed || user::Hooks().idleAllowed();
        if (!happened && !user::handedOut) platform::CurrentBackend().idle(user::IdleTime());
        user::handedOut = false;
        if (allowed) return FALSE;
    }
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    MSG m{};
    for (;;) {
        bool polled = false, happened = false;
        if (user::Next(m, hwnd, first, last, true, polled, happened)) break;
        // A nested loop (a message box) waits here: time passes for a script's "frames N".
        ++user::idleFrames;
        if (!happened) platform::CurrentBackend().idle(user::IdleTime());
    }
    if (msg) *msg = m;
    return m.message != WM_QUIT;
}
