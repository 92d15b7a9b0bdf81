/*
 * Turns one SDL event into at most one InputEvent. TranslateEvent clears the output, stamps it
 * with the window and hands the event to a helper by kind; a helper's false passes straight back
 * and means the event is not taken. The output then still holds the window, so callers must go by
 * the result. Pointer places and window sizes are divided by the display scale, which must not be
 * zero.
 */
#include "platform/backends/sdl/event_translation.h"

#include "platform/backends/sdl/key_translation.h"

namespace platform::sdl {
namespace {

using Type = InputEvent::Type;

// Sizes round down, so a 805 pixel wide window at scale 2 is told as 402 and the odd desktop pixel
// belongs to no surface pixel.
bool TranslateWindowEvent(const SDL_WindowEvent& e, int scale, InputEvent& out) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: out.type = Type::CloseRequest; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = Type::FocusGained; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.type = Type::FocusLost; return true;
        case SDL_WINDOWEVENT_EXPOSED: out.type = Type::Exposed; return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.type = Type::Resized;
            out.width = e.data1 / scale;
            out.height = e.data2 / scale;
            return true;
        default: return false;
    }
}

// SDL's mouse events carry no modifiers, so they are read from SDL's current state. With plain
// division x = -1 at scale 2 would become 0, inside the window; FloorDiv keeps it at -1.
void SetPointer(InputEvent& out, int x, int y, int scale) {
    out.x = FloorDiv(x, scale);
    out.y = FloorDiv(y, scale);
    out.mods = ModifiersFor(Uint16(SDL_GetModState()));
}

// Buttons beyond the right one, such as a mouse's side buttons, are refused.
bool TranslateButton(const SDL_MouseButtonEvent& e, int scale, InputEvent& out) {
    if (e.button < SDL_BUTTON_LEFT || e.button > SDL_BUTTON_RIGHT) return false;
    out.type = e.type == SDL_MOUSEBUTTONDOWN ? Type::ButtonDown : Type::ButtonUp;
    out.button = e.button;  // SDL numbers them 1 left, 2 middle, 3 right as the layer does
    SetPointer(out, e.x, e.y, scale);
    return true;
}

// The modifiers come from the event itself, as they were at the keystroke.
bool TranslateKey(const SDL_KeyboardEvent& e, InputEvent& out) {
    out.vk = VirtualKeyFor(e.keysym.sym);
    if (out.vk == 0) return false;
    out.type = e.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
    out.repeat = e.repeat != 0;
    out.mods = ModifiersFor(e.keysym.mod);
    return true;
}

}  // namespace

// Names the window for wheel and finger events too, though TranslateEvent refuses them, since
// PointerGestures needs their window as well.
Uint32 SdlWindowIdOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: return event.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return event.key.windowID;
        case SDL_MOUSEMOTION: return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.windowID;
        case SDL_MOUSEWHEEL: return event.wheel.windowID;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return event.tfinger.windowID;
        default: return 0;
    }
}

bool TranslateEvent(const SDL_Event& event, WindowId window, int scale, InputEvent& out) {
    out = InputEvent{};
    out.window = window;
    switch (event.type) {
        case SDL_QUIT: out.type = Type::Quit; return true;
        case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window, scale, out);
        case SDL_MOUSEMOTION:
            out.type = Type::MouseMove;
            SetPointer(out, event.motion.x, event.motion.y, scale);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return TranslateButton(event.button, scale, out);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TranslateKey(event.key, out);
        default: return false;
    }
}

}  // namespace platform::sdl
