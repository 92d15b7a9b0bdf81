// Keyboard translation from SDL key codes and modifier states to the layer's
// virtual-key codes and modifier bits.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace platform::sdl {

// The virtual-key code of an SDL key, or 0 for keys the layer does not know.
uint16_t VirtualKeyFor(SDL_Keycode key);

// InputEvent::Mod bits for an SDL modifier state.
uint16_t ModifiersFor(Uint16 sdlMods);

}  // namespace platform::sdl
