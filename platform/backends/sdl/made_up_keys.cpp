/*
 * Marks the made-up key events to drop in a first pass, then closes the gaps in place, keeping the
 * order of the rest.
 */
#include "platform/backends/sdl/made_up_keys.h"

#include <algorithm>

namespace platform::sdl {
namespace {

bool IsKey(const SDL_Event& e) { return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP; }

}  // namespace

void LeaveOutMadeUpKeys(std::vector<QueuedEvent>& events) {
    std::vector<bool> leaveOut(events.size(), false);
    for (size_t i = 0; i < events.size(); ++i) {
        if (!events[i].madeUp || !IsKey(events[i].event)) continue;
        const SDL_Scancode key = events[i].event.key.keysym.scancode;
        // Keys are matched by scancode, and a later real press or release counts alike.
        auto real = std::find_if(events.begin() + long(i) + 1, events.end(), [&](const QueuedEvent& q) {
            return !q.madeUp && IsKey(q.event) && q.event.key.keysym.scancode == key;
        });
        if (real == events.end()) continue;
        leaveOut[i] = true;
        // With the made-up press gone, the real one comes first and must not count as a repeat.
        if (events[i].event.type == SDL_KEYDOWN && real->event.type == SDL_KEYDOWN) real->event.key.repeat = 0;
    }
    size_t kept = 0;
    for (size_t i = 0; i < events.size(); ++i)
        if (!leaveOut[i]) events[kept++] = events[i];
    events.resize(kept);
}

}  // namespace platform::sdl
