/*
 * Copies an SDL hint's old value before overriding it, since SDL may free that string, and
 * remembers unset apart from empty.
 */
#include "platform/backends/sdl/sdl_handles.h"

namespace platform::sdl {

ScopedHint::ScopedHint(const char* name, const char* value) : name_(name) {
    const char* previous = SDL_GetHint(name);
    hadPrevious_ = previous != nullptr;
    if (previous) previous_ = previous;
    SDL_SetHint(name, value);
}

ScopedHint::~ScopedHint() { SDL_SetHint(name_, hadPrevious_ ? previous_.c_str() : nullptr); }

}  // namespace platform::sdl
