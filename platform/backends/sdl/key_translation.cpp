/*
 * Translates keys and modifiers by scanning constant tables, keeping no state. A key is looked up
 * by name first, then in the runs of consecutive codes; modifiers are gathered bit by bit.
 */
#include "platform/backends/sdl/key_translation.h"

#include "platform/backend.h"
#include "platform/win16.h"

namespace platform::sdl {
namespace {

struct NamedKey {
    SDL_Keycode key;
    uint16_t vk;
};

// Left and right modifier keys share one virtual key, and so do the two Enter keys, so the layer
// cannot tell them apart.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_SPACE, VK_SPACE},      {SDLK_RETURN, VK_RETURN},     {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},    {SDLK_TAB, VK_TAB},           {SDLK_BACKSPACE, VK_BACK},
    {SDLK_DELETE, VK_DELETE},    {SDLK_INSERT, VK_INSERT},     {SDLK_PAUSE, VK_PAUSE},
    {SDLK_LEFT, VK_LEFT},        {SDLK_RIGHT, VK_RIGHT},       {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},        {SDLK_HOME, VK_HOME},         {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},     {SDLK_PAGEDOWN, VK_NEXT},     {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},     {SDLK_LCTRL, VK_CONTROL},     {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},        {SDLK_RALT, VK_MENU},
};

// Runs of consecutive SDL key codes that map onto runs of virtual keys.
struct KeyRun {
    SDL_Keycode first, last;
    uint16_t vkFirst;
};

// Both sides of a run must be consecutive, as only the offset is carried over: SDLK_c is 2 past
// SDLK_a and gives 'A' + 2, which is 'C'.
constexpr KeyRun kKeyRuns[] = {
    {SDLK_a, SDLK_z, 'A'},
    {SDLK_0, SDLK_9, '0'},
    {SDLK_F1, SDLK_F12, VK_F1},
};

struct ModifierBit {
    Uint16 sdlMask;
    uint16_t mod;
};

constexpr ModifierBit kModifierBits[] = {
    {KMOD_SHIFT, InputEvent::Shift},
    {KMOD_CTRL, InputEvent::Ctrl},
    {KMOD_ALT, InputEvent::Alt},
};

}  // namespace

uint16_t VirtualKeyFor(SDL_Keycode key) {
    for (const auto& named : kNamedKeys)
        if (named.key == key) return named.vk;
    for (const auto& run : kKeyRuns)
        if (key >= run.first && key <= run.last) return uint16_t(run.vkFirst + (key - run.first));
    return 0;
}

// Each SDL mask covers the left and right key, so either one sets the bit; lock states are
// dropped.
uint16_t ModifiersFor(Uint16 sdlMods) {
    uint16_t mods = 0;
    for (const auto& bit : kModifierBits)
        if (sdlMods & bit.sdlMask) mods |= bit.mod;
    return mods;
}

}  // namespace platform::sdl
