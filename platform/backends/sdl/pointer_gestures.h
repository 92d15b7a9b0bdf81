// What SDL gives in pieces, taken whole as the page gives it: a touchpad's wheel comes in
// fractions of a notch, which add up to notches; two fingers on a window are a pinch, their
// distance in thousandths of theirs as the second landed (0 as it lands), at their midpoint.
#pragma once

#include "platform/backend.h"

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

namespace platform::sdl {

class PointerGestures {
public:
    // Where an event lands: the layer's window, the display scale and the window's content
    // size in surface pixels (which the fingers' places are shares of).
    struct Place {
        WindowId window = 0;
        int scale = 1;
        int width = 0, height = 0;
    };
    // Takes the wheel, the fingers and the mouse SDL makes of a finger: true for those it
    // keeps, with what the layer gets of them added to `out` (it may be nothing yet); false
    // for an event to translate as it is, after what `out` was given. A finger's press
    // waits a moment (kHoldMs, or until the finger moves or lifts), so that a second finger
    // landing soon after makes the gesture a pinch without a click first; from the second
    // finger's landing until the last finger is up SDL's mouse of the first is left out,
    // its button let go if it was pressed.
    bool take(const SDL_Event& event, const Place& place, std::vector<InputEvent>& out);
    // The finger's press that has waited its moment by `now` (SDL's ticks), once.
    std::optional<InputEvent> due(Uint32 now);
    // How long the backend may sleep from `now`, at most `milliseconds`, and wake for the
    // press that waits.
    int sleep(Uint32 now, int milliseconds) const;

    static constexpr Uint32 kHoldMs = 150;
    static constexpr int kSlop = 8;  // surface pixels a waiting finger may wander

private:
    struct Finger {
        SDL_FingerID id;
        float x, y;  // shares of the window's width and height
    };
    bool wheel(const SDL_MouseWheelEvent& e, const Place& place, std::vector<InputEvent>& out);
    void fingerDown(const SDL_TouchFingerEvent& e, const Place& place, std::vector<InputEvent>& out);
    void fingerMoved(const SDL_TouchFingerEvent& e, const Place& place, std::vector<InputEvent>& out);
    void fingerUp(const SDL_TouchFingerEvent& e);
    bool touchMouse(const SDL_Event& event, const Place& place, std::vector<InputEvent>& out);
    void pressNow(std::vector<InputEvent>& out);
    void pinch(int share, const Place& place, std::vector<InputEvent>& out);
    float apart(const Place& place) const;

    float wheelLeft_ = 0;          // the part of a notch turned and not yet given
    std::vector<Finger> fingers_;  // the first two fingers down, in the order they came
    float firstApart_ = 0;         // their distance as the second landed, in surface pixels
    int told_ = 0;                 // the share last told
    bool pinching_ = false;        // two fingers landed since all were last up
    std::optional<InputEvent> waiting_;  // the first finger's press, not given yet
    Uint32 waitingSince_ = 0;
    bool touchButton_ = false;     // SDL's mouse of the first finger holds the left button
    int touchX_ = 0, touchY_ = 0;  // ... there, in surface pixels
};

}  // namespace platform::sdl
