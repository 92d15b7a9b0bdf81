/*
 * Gathers wheel fractions into notches, and sorts a finger's touches into clicks or a pinch.
 * take() sees each event before plain translation: what it puts in the output comes first, and
 * false lets the event itself follow. A first finger's press is held in waiting_ until pressNow()
 * or due() gives it out, or a second finger drops it. The caller therefore also has to ask due()
 * regularly, with sleep() bounding its wait.
 */
#include "platform/backends/sdl/pointer_gestures.h"

#include "platform/backends/sdl/event_translation.h"
#include "platform/backends/sdl/key_translation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::sdl {
namespace {

using Type = InputEvent::Type;

// The largest share a pinch tells, in thousandths (a hundred times), as the page's.
constexpr int kMostShare = 100000;

InputEvent Pointer(Type type, const PointerGestures::Place& place, int x, int y) {
    InputEvent e;
    e.type = type;
    e.window = place.window;
    e.x = x;
    e.y = y;
    e.mods = ModifiersFor(Uint16(SDL_GetModState()));
    return e;
}

}  // namespace

bool PointerGestures::take(const SDL_Event& event, const Place& place, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_MOUSEWHEEL: return wheel(event.wheel, place, out);
        case SDL_FINGERDOWN: fingerDown(event.tfinger, place, out); return true;
        case SDL_FINGERMOTION: fingerMoved(event.tfinger, place, out); return true;
        case SDL_FINGERUP: fingerUp(event.tfinger); return true;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return touchMouse(event, place, out);
        default: return false;
    }
}

// A notch for each whole turn the wheel has made in one direction; a turn the other way
// starts afresh. A mouse's wheel turns whole notches, a touchpad a little at a time.
bool PointerGestures::wheel(const SDL_MouseWheelEvent& e, const Place& place, std::vector<InputEvent>& out) {
    // A flipped wheel reports its turn reversed; negating it gives the same sign as an ordinary
    // one.
    float turn = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.preciseY : e.preciseY;
    // The product is negative only when the directions differ: 0.6 left over and then -0.3 leaves
    // -0.3, not 0.3.
    if (turn * wheelLeft_ < 0) wheelLeft_ = 0;
    wheelLeft_ += turn;
    // Truncating toward zero treats both directions alike: 1.2 gives one notch and keeps 0.2, -1.2
    // gives minus one and keeps -0.2.
    int notches = int(std::trunc(wheelLeft_));
    if (notches == 0) return true;
    wheelLeft_ -= float(notches);
    InputEvent w = Pointer(Type::Wheel, place, FloorDiv(e.mouseX, place.scale), FloorDiv(e.mouseY, place.scale));
    w.wheel = notches;
    out.push_back(w);
    return true;
}

// Needs both fingers present. Shares are scaled to surface pixels first, or a window wider than
// high would distort the distance.
float PointerGestures::apart(const Place& place) const {
    const Finger &a = fingers_[0], &b = fingers_[1];
    return std::hypot((a.x - b.x) * float(place.width), (a.y - b.y) * float(place.height));
}

void PointerGestures::pinch(int share, const Place& place, std::vector<InputEvent>& out) {
    const Finger &a = fingers_[0], &b = fingers_[1];
    int x = int(std::floor((a.x + b.x) / 2 * float(place.width)));
    int y = int(std::floor((a.y + b.y) / 2 * float(place.height)));
    InputEvent p = Pointer(Type::Pinch, place, x, y);
    p.pinch = share;
    out.push_back(p);
    told_ = share;
}

// Once two fingers have landed, further ones are ignored until both are up, even if one of the two
// lifts and lands again.
void PointerGestures::fingerDown(const SDL_TouchFingerEvent& e, const Place& place, std::vector<InputEvent>& out) {
    if (fingers_.size() >= 2 || pinching_) return;
    fingers_.push_back({e.fingerId, e.x, e.y});
    if (fingers_.size() < 2) return;
    pinching_ = true;
    // The held press is dropped, so the pinch begins without a click. If it was already given out,
    // a release at the place of the press ends it below.
    waiting_.reset();
    if (touchButton_) {
        InputEvent up = Pointer(Type::ButtonUp, place, touchX_, touchY_);
        up.button = 1;
        out.push_back(up);
        touchButton_ = false;
    }
    firstApart_ = apart(place);
    // Share 0 marks the start. It also resets told_, so the first movement is told even when the
    // distance is unchanged.
    pinch(0, place, out);
}

void PointerGestures::fingerMoved(const SDL_TouchFingerEvent& e, const Place& place, std::vector<InputEvent>& out) {
    auto f = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& g) { return g.id == e.fingerId; });
    if (f == fingers_.end()) return;
    f->x = e.x;
    f->y = e.y;
    if (fingers_.size() < 2) return;
    // Fingers that landed 200 pixels apart and are now 300 apart give 1500. The floor of one pixel
    // avoids dividing by zero.
    int share = int(std::lround(1000 * apart(place) / std::max(1.0f, firstApart_)));
    // At least 1, since 0 is kept for the start of a pinch.
    share = std::clamp(share, 1, kMostShare);
    if (share != told_) pinch(share, place, out);
}

// Lifting one finger leaves pinching_ set, so the remaining finger does not turn back into a mouse
// halfway.
void PointerGestures::fingerUp(const SDL_TouchFingerEvent& e) {
    std::erase_if(fingers_, [&](const Finger& g) { return g.id == e.fingerId; });
    if (fingers_.empty()) pinching_ = false;
}

// Does nothing without a waiting press, so callers need not check whether due() gave it out
// already.
void PointerGestures::pressNow(std::vector<InputEvent>& out) {
    if (!waiting_) return;
    out.push_back(*waiting_);
    waiting_.reset();
    touchButton_ = true;
}

// SDL's mouse of the first finger goes on as the mouse, its press once the finger has
// waited or moved or lifted, and never through a pinch.
bool PointerGestures::touchMouse(const SDL_Event& event, const Place& place, std::vector<InputEvent>& out) {
    if (event.type == SDL_MOUSEMOTION) {
        const SDL_MouseMotionEvent& m = event.motion;
        if (m.which != SDL_TOUCH_MOUSEID) return false;
        if (pinching_) return true;
        if (!waiting_) return false;
        int x = FloorDiv(m.x, place.scale), y = FloorDiv(m.y, place.scale);
        // Small wandering is swallowed: 5 across and 5 down is about 7.1 and stays, 6 and 6 is
        // about 8.5 and becomes a drag.
        if (std::hypot(x - waiting_->x, y - waiting_->y) <= kSlop) return true;
        // The press goes out at the place where the finger landed, and the false then lets this
        // motion follow it.
        pressNow(out);
        return false;
    }
    const SDL_MouseButtonEvent& b = event.button;
    if (b.which != SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
    if (pinching_) return true;
    if (event.type == SDL_MOUSEBUTTONUP) {
        // A tap shorter than the hold still gives its press here, ahead of the release that false
        // lets through.
        pressNow(out);
        touchButton_ = false;
        return false;
    }
    touchX_ = FloorDiv(b.x, place.scale);
    touchY_ = FloorDiv(b.y, place.scale);
    waiting_ = Pointer(Type::ButtonDown, place, touchX_, touchY_);
    waiting_->button = 1;
    waitingSince_ = b.timestamp;
    return true;
}

// Marks the button as held just as pressNow() does, so a second finger landing later knows to
// release it.
std::optional<InputEvent> PointerGestures::due(Uint32 now) {
    if (!waiting_ || now - waitingSince_ < kHoldMs) return std::nullopt;
    touchButton_ = true;
    return std::exchange(waiting_, std::nullopt);
}

// With 100 ms waited and 80 asked for, the answer is 50, the rest of the hold.
int PointerGestures::sleep(Uint32 now, int milliseconds) const {
    if (!waiting_) return milliseconds;
    Uint32 waited = now - waitingSince_;
    return std::min(milliseconds, waited >= kHoldMs ? 0 : int(kHoldMs - waited));
}

}  // namespace platform::sdl
