#include "platform/player/session_clock.h"

#include "platform/observe.h"

#include <chrono>

namespace host {
namespace {

struct SessionClock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    int64_t offset = 0;             // added to the real time since start
    uint64_t frame = ~uint64_t(0);  // the idle frame the held value belongs to
    uint32_t held = 0;
    bool standing = false;          // set by a script: stands until set again or let go

    int64_t real() const {
        auto elapsed = std::chrono::steady_clock::now() - start;
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    }
    uint32_t now() {
        if (uint64_t f = user::IdleFrames(); f != frame && !standing) {
            frame = f;
            held = uint32_t(offset + real());
        }
        return held;
    }
};

SessionClock& Clock() {
    static SessionClock clock;
    return clock;
}

}  // namespace

void UseSessionClock() {
    user::SetTickSource([] { return DWORD(Clock().now()); });
}

uint32_t SessionTime() { return Clock().now(); }

void SetSessionTime(uint32_t ms) {
    SessionClock& c = Clock();
    c.offset = int64_t(ms) - c.real();
    c.frame = user::IdleFrames();
    c.held = ms;
    c.standing = true;
}

void ReleaseSessionTime() {
    SessionClock& c = Clock();
    if (!c.standing) return;
    c.standing = false;
    c.offset = int64_t(c.held) - c.real();
    c.frame = user::IdleFrames();
}

}  // namespace host
