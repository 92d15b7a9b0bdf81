// What SDL gives in pieces, taken whole as the page gives it: a touchpad's wheel comes in
// fractions of a notch, which add up to notches; two fingers on a window are a pinch, their
// distance in thousandths of theirs as the second landed (0 as it lands), at their midpoint.
#pragma once

#include "platform/backend.h"

#include <SDL2/SDL.h>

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
    // Takes the wheel, the fingers and the mouse SDL makes of a finger: true for those,
    // with what the layer gets of them added to `out` (it may be nothing yet). From the
    // second finger's landing until the last finger is up, SDL's mouse of the first is left
    // out, its button let go as the second lands, so that the pinch alone is the gesture.
    bool take(const SDL_Event& event, const Place& place, std::vector<InputEvent>& out);

private:
    struct Finger {
        SDL_FingerID id;
        float x, y;  // shares of the window's width and height
    };
    bool wheel(const SDL_MouseWheelEvent& e, const Place& place, std::vector<InputEvent>& out);
    void fingerDown(const SDL_TouchFingerEvent& e, const Place& place, std::vector<InputEvent>& out);
    void fingerMoved(const SDL_TouchFingerEvent& e, const Place& place, std::vector<InputEvent>& out);
    void fingerUp(const SDL_TouchFingerEvent& e);
    bool touchMouse(const SDL_Event& event, const Place& place);
    void pinch(int share, const Place& place, std::vector<InputEvent>& out);
    float apart(const Place& place) const;

    float wheelLeft_ = 0;          // the part of a notch turned and not yet given
    std::vector<Finger> fingers_;  // the first two fingers down, in the order they came
    float firstApart_ = 0;         // their distance as the second landed, in surface pixels
    int told_ = 0;                 // the share last told
    bool pinching_ = false;        // two fingers landed since all were last up
    bool touchButton_ = false;     // SDL's mouse of the first finger holds the left button
    int touchX_ = 0, touchY_ = 0;  // ... there, in surface pixels
};

}  // namespace platform::sdl
